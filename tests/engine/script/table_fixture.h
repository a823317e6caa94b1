// A fresh global variable table for each test, cleared afterwards.
#pragma once

#include <gtest/gtest.h>

#include "engine/script/VXSymbolTable.h"

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table().clear();
    table().init();
  }
  void TearDown() override { table().clear(); }
  static VXSymbolTable& table() { return VXSymbolTable::global(); }
  VXScriptValue* entry(const char* name) { return table().at(table().intern(name, -1)); }
  // The text of an operand token, compiled as the compiler does.
  std::string eval(const char* token) {
    VXScriptValue* v = table().at(table().compileOperand(token, -1));
    return v ? v->textOf() : "<error>";
  }
};
