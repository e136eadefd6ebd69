#pragma once
#include <functional>

// Runs the event loop until done() holds or ms pass; false on time-out.
bool waitFor(const std::function<bool()> &done, int ms);
