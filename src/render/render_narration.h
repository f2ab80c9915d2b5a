// speak-render's run of the program itself: its start-up with no window,
// and the narration driven to the end of the text.
#pragma once

#include <string>
#include <vector>

class CSpeakApp;
class CSpeakView;

// The program's start-up as the speak at exePath, hidden, remembering
// nothing; its reader, or null (as when memory ran out on the way).
CSpeakView* StartHidden(CSpeakApp& app, const std::string& exePath);

// Plays the text to its end into the recording, the message loop running
// as in the program, with a progress line unless quiet.
void Narrate(CSpeakView* view, bool quiet);

// Reads the text aloud in real time, printing each character as it is
// painted unless quiet, each line ended by \n, a spoken one followed by its
// syllable's name when names are given; Ctrl-C cancels, as the Cancel
// command does. Why the printed text did not reach standard output whole,
// if it did not.
std::string ReadAloud(CSpeakView* view, bool quiet, const std::vector<std::string>* names = nullptr);
