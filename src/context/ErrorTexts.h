// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the failures that the layers below report only as values: the sound device's
// errors (DeviceError, engine/DeviceError.h) and the transport's refusals. Japanese is the source
// language; each text goes through the translation (context "ErrorTexts").
#include <QString>

#include "engine/DeviceError.h"
#include "transport/Transport.h"

// The device's text for an error, as mciGetErrorString gives it; None gives empty text, an error
// without a text of its own a text naming its code.
QString DeviceErrorText(DeviceError error);

// What a refused transport command tells the user; Refusal::None gives empty text.
QString RefusalText(Transport::Refusal refusal);

// The text of the last transport command's failure: its refusal's, else the device's error's.
QString ErrorMessage(const Transport& transport);
