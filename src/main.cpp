/*
 * Hands the command line to RunVosket and returns its result as exit code.
 */
#include "ui/Application.h"

int main(int argc, char** argv) { return RunVosket(argc, argv); }
