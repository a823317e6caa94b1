// The pause dialog's maker slot and its recording stand-in.
#include "game/PauseDialog.h"

namespace {
PauseDialogMaker g_maker = nullptr;
}

void setPauseDialogMaker(PauseDialogMaker maker) { g_maker = maker; }

PauseDialog* makePauseDialog(int32_t background, int32_t z, const VXFunctor* callback) {
  if (g_maker) return g_maker(background, z, callback);
  return new RDialogStub(background, z);
}

std::vector<std::string>& RDialogStub::calls() {
  static std::vector<std::string> log;
  return log;
}

RDialogStub::RDialogStub(int32_t background, int32_t z) {
  calls().push_back("make " + std::to_string(background) + " " + std::to_string(z));
}

RDialogStub::~RDialogStub() { calls().push_back("delete"); }

void RDialogStub::setScreenCursor(int32_t id) { calls().push_back("cursor " + std::to_string(id)); }
void RDialogStub::addGraphic(int32_t id) { calls().push_back("graphic " + std::to_string(id)); }

bool RDialogStub::addButton(int32_t id, int32_t value) {
  calls().push_back("button " + std::to_string(id) + " " + std::to_string(value));
  return false;
}
