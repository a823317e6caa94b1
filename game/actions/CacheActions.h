// The leaves that prepare content and release it through the resource
// port: "CacheDLLAction" caches a whole resource file (at once, or in the
// background until the port reports it cached), "UncacheDLLAction" releases
// it, "CacheResourceAction" loads one resource in the background and
// "UncacheResourceAction" releases it. The uncaching ones release again when
// halted, so a group that skips them still releases the content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/actions/Action.h"

class CacheDLLAction : public Action {
 public:
  CacheDLLAction(std::string file, int32_t async, int32_t keep, int32_t mode, int32_t uncacheOnHalt,
                 int32_t interruptible);
  ~CacheDLLAction() override;
  // file name [, async = 0 [, keep = 0 [, mode = 0 [, uncacheOnHalt = 0 [, interruptible]]]]].
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);
  void start() override;
  // Releases the file with uncacheOnHalt, else lets the caching go on in the
  // background (the port then completes a request of this run at once).
  void halt() override;

 private:
  void onCached();
  std::string file_;
  int32_t async_, keep_, mode_, uncacheOnHalt_;
};

class UncacheDLLAction : public Action {
 public:
  UncacheDLLAction(std::string file, int32_t interruptible) : Action(interruptible), file_(std::move(file)) {}
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);  // file name [, interruptible]
  void start() override;
  void halt() override;

 private:
  std::string file_;
};

class CacheResourceAction : public Action {
 public:
  CacheResourceAction(uint16_t id, std::string type, int32_t keepLoadingOnHalt, int32_t interruptible)
      : Action(interruptible), id_(id), type_(std::move(type)), keepLoadingOnHalt_(keepLoadingOnHalt) {}
  ~CacheResourceAction() override;
  // resource id, resource type, keepLoadingOnHalt [, interruptible].
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);
  void start() override;
  // keepLoadingOnHalt: the load goes on without reporting; else it is released.
  void halt() override;

 private:
  void onCached();
  uint16_t id_;
  std::string type_;
  int32_t keepLoadingOnHalt_;
};

class UncacheResourceAction : public Action {
 public:
  UncacheResourceAction(uint16_t id, std::string type, int32_t interruptible)
      : Action(interruptible), id_(id), type_(std::move(type)) {}
  // resource id, resource type [, interruptible].
  static std::unique_ptr<Action> make(int32_t defaultInterruptible);
  void start() override;
  void halt() override;

 private:
  uint16_t id_;
  std::string type_;
};
