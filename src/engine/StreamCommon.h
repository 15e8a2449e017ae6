#pragma once
// What the capture and playback sessions share.
#include <cstddef>

#include "platform/AudioBackend.h"

// Ring size for a play: two seconds of sound in whole frames, between 256 KiB and 8 MiB.
size_t RingBytesFor(const StreamFormat& format);
// Ring size for a recording: ten seconds of sound in whole frames, at least 256 KiB, so that a
// disk held up that long loses nothing.
size_t CaptureRingBytesFor(const StreamFormat& format);
// The mci:: code for a stream that could not be opened.
int StreamErrorCode(StreamError e, StreamDirection direction);
