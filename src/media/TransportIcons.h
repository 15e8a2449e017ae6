#pragma once
// Icons of the media control's transport buttons: the desktop theme's media icons where the theme
// has them, else simple drawn shapes, so that no button is ever blank.
#include <QIcon>

#include "media/MediaControl.h"

QIcon TransportIcon(MediaControl::Button button);
// The drawn shape alone, as used when the theme lacks the icon.
QIcon DrawnTransportIcon(MediaControl::Button button);
