// The media control interface in its command-string form, for wave files.
//
// Commands (words and aliases are not case-sensitive; blanks separate words,
// a double-quoted word may hold blanks; "wait" and "notify" may stand
// anywhere after the device name):
//   open <file> [type waveaudio] alias <name>
//   play <name> [from <n>] [to <n>]
//   set <name> time format bytes|milliseconds|ms
//   set <name> speed <percent>
//   status <name> length
//   close <name>
// Positions are milliseconds until "set ... time format bytes"; then they are
// bytes of sound data in the file's own sample format, rounded down to a
// whole frame. "speed" (50 to 250 percent, at first 100) sets the pace of
// every play after it, the pitch kept: each play is stretched whole, and
// positions stay those of the file. "play" without "from" starts where the
// last play ended (the start, right after open); without "to" it plays to
// the end. "wait" makes
// play return only once the sound has been played. "notify" posts
// MM_MCINOTIFY(MCI_NOTIFY_SUCCESSFUL, device id) to the given window once the
// command has completed, never from inside the call (see notice_poster.h); for a
// play that is when its remaining sound fits within one device buffer, so a
// play sent on that notice joins the first with no gap. "close" lets at most
// one device buffer of queued sound finish, drops the rest, and frees the
// name. A bare file name is looked for in the current directory, then beside
// the executable.
#pragma once

#include "platform/win_types.h"

// The speeds "set <name> speed" takes, in percent of the normal pace.
inline constexpr int kSlowestSpeed = 50;
inline constexpr int kNormalSpeed = 100;
inline constexpr int kFastestSpeed = 250;

// Result of every command: 0 on success, otherwise one of these.
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 1;  // first word is no command
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_KEYWORD = 2;  // a word the command does not take
inline constexpr MCIERROR MCIERR_MISSING_DEVICE_NAME = 3;   // nothing after the command word
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 4;   // no device open under that name
inline constexpr MCIERROR MCIERR_DEVICE_OPEN = 5;           // the alias is already held
inline constexpr MCIERROR MCIERR_MISSING_PARAMETER = 6;     // a required word or value is absent
inline constexpr MCIERROR MCIERR_BAD_INTEGER = 7;           // a position is not a decimal number
inline constexpr MCIERROR MCIERR_OUTOFRANGE = 8;            // from > to, past the length, speed not 50..250
inline constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = 9;       // time format other than bytes, ms
inline constexpr MCIERROR MCIERR_UNSUPPORTED_DEVICE = 10;   // a type other than waveaudio
inline constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 11;       // no such file
inline constexpr MCIERROR MCIERR_INVALID_FILE = 12;         // not a PCM wave file
inline constexpr MCIERROR MCIERR_FILE_READ = 13;            // the sound data could not be read
inline constexpr MCIERROR MCIERR_NO_CLOSING_QUOTE = 14;     // a quoted word never ends
inline constexpr MCIERROR MCIERR_BAD_QUOTE = 15;            // a quote inside a word
inline constexpr MCIERROR MCIERR_PARAM_OVERFLOW = 16;       // the reply does not fit its buffer
inline constexpr MCIERROR MCIERR_MISSING_COMMAND_STRING = 17;  // command is null or blank

// Sends one command. A reply buffer, if given, always receives a terminated
// string (empty unless the command has a reply) and is never written beyond
// replyLength. notifyWindow may be null: then "notify" posts nothing.
MCIERROR mciSendString(const char* command, char* reply, UINT replyLength, HWND notifyWindow);
