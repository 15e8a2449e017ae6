// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Application.h"

// Hands the command line to RunVosket, whose result becomes the exit status.
int main(int argc, char** argv) { return RunVosket(argc, argv); }
