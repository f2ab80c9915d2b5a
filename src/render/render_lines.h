// speak-render reading standard input aloud as it arrives: each line is
// read as soon as it has come, as a text of its own, the ticker and a
// pending pause running on from the line before.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/render_refusals.h"

class CSpeakApp;
class CSpeakView;

// Null when the input was read to its end (or Ctrl-C, a failed allocation
// or a voice bank that ended early ended it); else why a line could not be
// read. bank: the voice bank's path; quiet, names: see ReadAloud;
// printFailure gets the first reason the printed text did not reach
// standard output.
std::optional<Refusal> ReadAloudLines(CSpeakApp& app, CSpeakView* view, const std::string& bank, bool quiet,
                                      const std::vector<std::string>* names, std::string& printFailure);
