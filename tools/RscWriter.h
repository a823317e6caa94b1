// RscWriter: writes 16-bit resource-library files ("MZ"/"NE" layout) for
// tests and demo content: numbered and named types, numbered and named
// resources, the name-table form, an alignment shift, and damage knobs that
// make each kind of broken file a reader must refuse cleanly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RscDamage {
  bool relocation3F = false;        // relocation-table offset 0x3F
  bool noMZ = false;                // first signature missing
  bool noNE = false;                // new-header signature missing
  bool noTerminator = false;        // no type id of 0 ends the table
  bool shift20 = false;             // alignment shift of 20
  bool lengthPastEnd = false;       // the first resource runs past the end of the file
  bool negativeTableLength = false; // resident-name offset before the resource table
  bool countPastTable = false;      // the first type claims more entries than the table holds
  bool newHeaderPastEnd = false;    // new-header offset beyond the file
  bool namePastTable = false;       // a named type's name offset beyond the table
  bool truncateData = false;        // file cut off in the middle of the last resource
};

class RscWriter {
 public:
  // type: a standard name ("CURSOR", "BITMAP", ...) or "#n" gives a numbered
  // type, "$NAME" a named type even for a standard name, any other text a
  // named one. addNamed gives a named resource.
  RscWriter& add(const std::string& type, uint16_t id, const std::vector<uint8_t>& data);
  RscWriter& add(const std::string& type, uint16_t id, const std::string& text);
  RscWriter& addNamed(const std::string& type, const std::string& name, const std::vector<uint8_t>& data);
  RscWriter& setShift(uint16_t shift) { shift_ = shift; return *this; }
  RscWriter& setNameTableForm(bool on) { nameTable_ = on; return *this; }
  // Writes a resource's length field as 0 (found by nobody).
  RscWriter& zeroLength(const std::string& type, uint16_t id);

  std::vector<uint8_t> build(const RscDamage& damage = {}) const;
  bool write(const std::string& path, const RscDamage& damage = {}) const;

 private:
  struct Resource {
    uint16_t id = 0;
    std::string name;            // a named resource when not empty
    std::vector<uint8_t> data;
    bool zeroLength = false;
  };
  struct Type {
    std::string key;             // as added
    std::string name;            // the stored name of a named type
    uint16_t number = 0;         // numbered type when > 0
    std::vector<Resource> resources;
  };
  Type& type(const std::string& key);
  static void addNameTable(std::vector<Type>& types);
  std::vector<Type> types_;
  uint16_t shift_ = 4;
  bool nameTable_ = false;
};
