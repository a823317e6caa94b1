// Tables of a script class's members, checked from a script: every member
// the class declares is named exactly once (a misspelt name in content fails
// silently, so the names are the contract), with its kind and, for a
// property, whether scripts can set it and read it. Each row carries the
// script lines that exercise the member and what those lines say.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/object/RMember.h"
#include "engine/object/RObject.h"

namespace membertable {

enum Access : int32_t { kNone = 0, kReadWrite, kReadOnly, kWriteOnly };

// Rows read into the script variables v, px and py (and others they name):
// the object's own variable needs another name.
struct Row {
  const char* name;
  int32_t kind;         // kMemberProperty, kMemberEvent or kMemberMethod
  int32_t access;       // properties only
  const char* script;   // lines for this member; "$" stands for the object's variable
  const char* said;     // what they say, lines separated by "|"; "" for nothing
};

inline std::string replaceVar(const char* text, const std::string& var) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '$') out += var;
    else out += *p;
  }
  return out;
}

// The member records match the table: the same names, kinds and access
// ("born", which the object model gives every object, aside).
inline void expectRecords(RObject* o, const std::vector<Row>& rows) {
  std::vector<std::string> have, want;
  for (auto* n = o->members().firstNode(); n; n = n->next)
    if (n->item->name() != "born") have.push_back(n->item->name());  // every object's own event
  for (const Row& r : rows) want.push_back(r.name);
  std::sort(have.begin(), have.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(have, want) << "the declared members";
  for (const Row& r : rows) {
    RMember* m = o->findMember(r.name);
    if (!m) continue;  // reported above
    EXPECT_EQ(m->kind(), r.kind) << r.name;
    if (r.kind != kMemberProperty) continue;
    bool settable = m->functorA() != nullptr, readable = m->functorB() != nullptr;
    EXPECT_EQ(settable, r.access != kReadOnly) << r.name << ": set from scripts";
    EXPECT_EQ(readable, r.access != kWriteOnly) << r.name << ": read by scripts";
  }
}

// One procedure per event ("on" + name, saying "NAME fired"), then every
// row's lines in table order.
inline std::string scriptOf(const std::string& var, const std::vector<Row>& rows) {
  std::string text;
  for (const Row& r : rows)
    if (r.kind == kMemberEvent) text += std::string("procedure on") + r.name + "\n[\nsay " + r.name + " fired\n]\n";
  for (const Row& r : rows)
    if (r.script && *r.script) text += replaceVar(r.script, var) + "\n";
  return text;
}

inline std::vector<std::string> linesOf(const std::vector<Row>& rows) {
  std::vector<std::string> out;
  for (const Row& r : rows) {
    std::string s = r.said ? r.said : "";
    size_t start = 0;
    while (!s.empty()) {
      size_t bar = s.find('|', start);
      out.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  }
  return out;
}

// Sends every event row to the object in turn; each reaches the procedure
// the script bound to it ("NAME fired").
inline void fireEvents(RObject* o, const std::vector<Row>& rows, const std::function<void()>& settle,
                       std::vector<std::string>& lines) {
  for (const Row& r : rows) {
    if (r.kind != kMemberEvent) continue;
    lines.clear();
    o->sendEvent(r.name);
    settle();
    EXPECT_EQ(lines, std::vector<std::string>{std::string(r.name) + " fired"}) << r.name;
  }
}

// The display object's members as every class that keeps them has them,
// for an object whose bounds are `width` x `height` (string literals); x, y,
// place and offset leave it at (55, 50).
inline std::vector<Row> trinketRows(const char* width, const char* height) {
  return {
      {"mouseDown", kMemberEvent, kNone, "set $ mouseDown onmouseDown", ""},
      {"mouseUp", kMemberEvent, kNone, "set $ mouseUp onmouseUp", ""},
      {"dblClick", kMemberEvent, kNone, "set $ dblClick ondblClick", ""},
      {"flyOn", kMemberEvent, kNone, "set $ flyOn onflyOn", ""},
      {"flyOff", kMemberEvent, kNone, "set $ flyOff onflyOff", ""},
      {"x", kMemberProperty, kReadWrite, "set $ x 120\nget $ x v\nsay v", "120"},
      {"y", kMemberProperty, kReadWrite, "set $ y 130\nget $ y v\nsay v", "130"},
      {"place", kMemberMethod, kNone, "play $ place 50 60\nget $ x px\nget $ y py\nsay px py", "50 60"},
      {"offset", kMemberMethod, kNone, "play $ offset 5 -10\nget $ x px\nget $ y py\nsay px py", "55 50"},
      // Flags are kept as given; z stops below 32765.
      {"visible", kMemberProperty, kReadWrite, "set $ visible 5\nget $ visible v\nsay v\nset $ visible 1", "5"},
      {"movable", kMemberProperty, kReadWrite, "set $ movable 1\nget $ movable v\nsay v", "1"},
      {"z", kMemberProperty, kReadWrite, "set $ z 40000\nget $ z v\nsay v", "32764"},
      {"touchy", kMemberProperty, kReadWrite, "set $ touchy 0\nget $ touchy v\nsay v\nset $ touchy 1", "0"},
      {"tag", kMemberProperty, kReadWrite, "set $ tag 7\nget $ tag v\nsay v", "7"},
      {"width", kMemberProperty, kReadOnly, "get $ width v\nsay v", width},
      {"height", kMemberProperty, kReadOnly, "get $ height v\nsay v", height},
  };
}

inline std::vector<Row> joined(std::vector<Row> a, const std::vector<Row>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Without the named members (those a class removes or declares again).
inline std::vector<Row> without(std::vector<Row> rows, std::initializer_list<const char*> names) {
  std::erase_if(rows, [&](const Row& r) {
    for (const char* n : names)
      if (std::string(n) == r.name) return true;
    return false;
  });
  return rows;
}

// The composite display object's members as the classes made of it keep
// them: present, exercised by the composite's own tests (its events still
// fire here).
inline std::vector<Row> compositeRows(const char* width, const char* height) {
  std::vector<Row> rows = joined(without(trinketRows(width, height), {"x", "y", "place", "offset"}),
                                 {
                                     {"x", kMemberProperty, kReadWrite, "", ""},
                                     {"y", kMemberProperty, kReadWrite, "", ""},
                                     {"place", kMemberMethod, kNone, "", ""},
                                     {"offset", kMemberMethod, kNone, "", ""},
                                     {"isCorralled", kMemberProperty, kReadWrite, "", ""},
                                     {"tracking", kMemberProperty, kReadWrite, "", ""},
                                     {"userData", kMemberProperty, kReadWrite, "", ""},
                                     {"addTrinket", kMemberMethod, kNone, "", ""},
                                     {"removeTrinkets", kMemberMethod, kNone, "", ""},
                                     {"startTracking", kMemberEvent, kNone, "set $ startTracking onstartTracking", ""},
                                     {"endTracking", kMemberEvent, kNone, "set $ endTracking onendTracking", ""},
                                 });
  for (Row& r : rows)
    if (r.kind != kMemberEvent) r.script = r.said = "";
  return rows;
}

}  // namespace membertable
