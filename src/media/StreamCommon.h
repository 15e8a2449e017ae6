#pragma once
// What the capture and playback sessions share.
#include <cstddef>

#include "platform/AudioBackend.h"

// Ring size for a stream: two seconds of sound in whole frames, between 256 KiB and 8 MiB.
size_t RingBytesFor(const StreamFormat& format);
// The mci:: code for a stream that could not be opened.
int StreamErrorCode(StreamError e, StreamDirection direction);
