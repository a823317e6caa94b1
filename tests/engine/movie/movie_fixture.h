// Fixture of the movie object tests: the headless backend with an
// application and a 640x480 stage showing its 672x512 canvas from (16, 16),
// movie files written by our ".smk" writer into a directory on the search
// path, and a log of the events and callbacks a movie sends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/movie/RSmackerMovie.h"
#include "engine/stage/VXBackground.h"
#include "engine/stage/VXTrinketWindow.h"
#include "host/headless/audio_headless.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "platform/core/VXApp.h"
#include "platform/files/VXSearchPath.h"
#include "platform/sound/VXWaveSound.h"
#include "tools/fixtures/SmkWriter.h"
#include "headless_app.h"

// A display object that only counts its ticks (something else on the stage).
class CountingTrinket : public VXTrinket {
 public:
  explicit CountingTrinket(VXTrinketWindow* w) : VXTrinket(w, 1) { setBounds(0, 0, 8, 8); }
  RObject* clone() const override { return nullptr; }
  void registerBindings() override {}
  void tick() override { ++ticks; }
  void draw() override {}
  int ticks = 0;
};

// "signal N" (N the script frame number, from 1), "finished N", "callback N".
struct MovieLog {
  std::vector<std::string> lines;
  RSmackerMovie* movie = nullptr;
  RSmackerMovie** deleteOnFinish = nullptr;  // the callback deletes this movie

  int32_t note(const char* what) {
    lines.push_back(std::string(what) + " " + std::to_string(movie ? movie->currentFrame() + 1 : 0));
    return 0;
  }
  int32_t onSignal() { return note("signal"); }
  int32_t onFinished() { return note("finished"); }
  int32_t onCallback() {
    lines.push_back("callback");
    // As an owner does it: delete, then forget.
    if (deleteOnFinish && *deleteOnFinish) {
      delete *deleteOnFinish;
      *deleteOnFinish = nullptr;
    }
    return 0;
  }
  void bind(RSmackerMovie* m) {
    movie = m;
    VXMemberFunctor<MovieLog> s(this, &MovieLog::onSignal), f(this, &MovieLog::onFinished);
    m->bindEvent("signal", &s, nullptr);
    m->bindEvent("finished", &f, nullptr);
  }
  VXMemberFunctor<MovieLog> callback() { return VXMemberFunctor<MovieLog>(this, &MovieLog::onCallback); }
};

class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startHeadless();
    host::headless::audioReset();
    app = new VXApp(3, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
    stage = new VXTrinketWindow(VXRect(0, 0, 640, 480), new VXBackground, 0, 672, 512, false);
    stage->scrollTo(16, 16);
    stage->activate();
    passes(5, 0);
    dir = std::filesystem::path(testing::TempDir()) /
          (std::string("qv_movie_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    VXSearchPath::add(dir.string().c_str(), false);
  }
  void TearDown() override {
    delete stage;
    delete app;
    VXSearchPath::clear();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(RSmackerMovie::liveCount, 0);
    EXPECT_EQ(RSmackerMovie::current, nullptr);
    RSmackerMovie::paletteHighlightHook = nullptr;
    VXWaveSound::closeDevice();
    host::shutdown();
  }

  // Writes a movie into the content directory.
  void write(const std::string& name, const qvtools::SmkMovie& m, qvtools::SmkDamage damage = qvtools::SmkDamage::None,
             size_t cut = 0) {
    ASSERT_TRUE(qvtools::writeSmkFile((dir / name).string(), m, damage, cut));
  }
  // A movie made by the script class, as a script makes it.
  RSmackerMovie* create(const std::string& args) {
    return static_cast<RSmackerMovie*>(RObject::createFromText("RSmackerMovie", args.c_str()));
  }
  // Main-loop passes, the clock advanced by ms before each.
  void passes(int n, uint64_t ms = 100) {
    for (int i = 0; i < n; ++i) {
      host::headless::advanceMs(ms);
      app->runPass();
    }
  }
  // Plays until the movie stops (or n passes), one frame time a pass.
  void playOut(RSmackerMovie* m, int n = 100, uint64_t ms = 100) {
    for (int i = 0; i < n && m->playing; ++i) passes(1, ms);
  }
  bool stageUpdating() const { return app->idleList().contains(stage->updateTask()); }

  VXApp* app = nullptr;
  VXTrinketWindow* stage = nullptr;
  std::filesystem::path dir;
};
