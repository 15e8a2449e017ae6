#pragma once
// Loads CurrentFile into the transport and brings the window up to date; or refuses a file that
// is no readable WAV file with one message and leaves everything as it was.
struct AppContext;

void LoadWavFile(AppContext& c);
