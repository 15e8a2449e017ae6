#pragma once
// The texts of the failures that the layers below report only as values: the sound device's error
// codes (engine/DeviceError.h) and the transport's refusals. Japanese is the source language; each
// text goes through the translation (context "ErrorTexts").
#include <QString>

#include "transport/Transport.h"

// The device's text for a code, as mciGetErrorString gives it; 0 gives empty text, a code without
// a text of its own a text naming it.
QString DeviceErrorText(int code);

// What a refused transport command tells the user; Refusal::None gives empty text.
QString RefusalText(Transport::Refusal refusal);

// The text of the last transport command's failure: its refusal's, else the device's error's.
QString ErrorMessage(const Transport& transport);
