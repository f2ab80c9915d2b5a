// Waiting, bounded, for what comes from another thread: the media layer
// posts its notices from a thread of its own.
#pragma once

#include <functional>

// Lets the toolkit deliver what is posted until done() holds or five
// seconds have passed, calling eachRound (if any) before every round;
// whether done() holds in the end.
bool DeliverUntil(const std::function<bool()>& done, const std::function<void()>& eachRound = {});
