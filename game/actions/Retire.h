// Things an action lets go of while one of their own callbacks runs (a
// sound in its finished handler, an idle task in its tick): the action
// stops them at once and hands them here, and they are freed on the next
// main-loop pass, after every such callback has returned.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

void retireLater(std::function<void()> release);

template <class T>
void retire(std::unique_ptr<T> object) {
  if (object) retireLater([p = object.release()] { delete p; });
}

// Frees everything retired so far (the next pass does it on its own;
// shutdown and tests call it).
void freeRetired();
int32_t retiredCount();
