// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window shows of the document, kept in step by its signals: the title (the path and
// the product's name), the captions of the mark menu items, and the slider, off while a recording
// is under way.
class QObject;
struct AppContext;

// Connects the document's signals for as long as receiver (the window) lives.
void ConnectDocumentView(AppContext& c, QObject& receiver);
// Undoes ConnectDocumentView, before the window's members go.
void DisconnectDocumentView(AppContext& c, QObject& receiver);
