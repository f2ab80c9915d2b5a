// Where the program's profile lives: a folder of its own in the user's
// configuration directory.
#pragma once

#include <string>

// $XDG_CONFIG_HOME/salvoren-speak when that is an absolute path, else
// $HOME/.config/salvoren-speak; with HOME unset or empty, the home folder of
// the user's passwd entry.
std::string ProfileDirectory();

// Moves a profile kept by earlier versions straight in the configuration
// directory into ProfileDirectory(), unless one is there already. A
// symlink is moved as a link to the same target. Nothing is lost when the
// move fails: the old file stays where it was.
void MoveProfileFromSharedDirectory(const char* fileName);
