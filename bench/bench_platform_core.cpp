// Idle passes, and list churn beside a vector doing the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "host/host.h"
#include "platform/core/VXApp.h"
#include "platform/core/VXList.h"

namespace {

struct Work {
  int n = 0;
  int32_t run() { ++n; return 0; }
};

// One main-loop pass over 100 idle tasks (on its own).
void BM_IdlePass(benchmark::State& state) {
  host::init(host::BackendKind::Headless);
  auto* app = new VXApp(0, VXRect(0, 0, 640, 480), VXColor::rgb(0, 0, 0), 8);
  std::vector<Work> work(100);
  std::vector<VXIdleTask*> tasks;
  for (Work& w : work) {
    VXMemberFunctor<Work> f(&w, &Work::run);
    tasks.push_back(new VXIdleTask(&f, 0));
    app->addIdleTask(tasks.back());
  }
  app->runPass();
  for (auto _ : state) app->runPass();
  for (VXIdleTask* t : tasks) delete t;
  delete app;
  host::shutdown();
}
BENCHMARK(BM_IdlePass);

struct Obj {
  int v = 0;
};

// Ours: 64 items added to a list, then removed in the order they came; the
// reference: the same with a vector, push_back and erase(find).
void BM_ListAddRemove(benchmark::State& state) {
  std::vector<Obj> items(64);
  VXList<Obj> list;
  for (auto _ : state) {
    for (Obj& i : items) list.add(&i);
    for (Obj& i : items) list.remove(&i);
  }
}
BENCHMARK(BM_ListAddRemove);

void BM_ListAddRemove_Reference(benchmark::State& state) {
  std::vector<Obj> items(64);
  std::vector<Obj*> list;
  for (auto _ : state) {
    for (Obj& i : items) list.push_back(&i);
    for (Obj& i : items) list.erase(std::find(list.begin(), list.end(), &i));
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_ListAddRemove_Reference);

}  // namespace
