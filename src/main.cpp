/*
 * Constructs the global application object, then hands control to the framework.
 */
#include "app/speak_app.h"

CSpeakApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
