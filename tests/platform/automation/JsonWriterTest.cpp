#include "plat/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plat::automation {
namespace {

TEST(JsonWriter, NestsObjectsAndArraysWithCommas) {
  JsonWriter json;
  json.begin_object();
  // A key leaves its value to the next call, which may open a container.
  json.key("screen");
  json.begin_object();
  json.field("width", 800);
  json.field("depth", std::uint64_t{32});
  json.field("id", 5000u);
  json.end_object();
  json.key("windows");
  json.begin_array();
  json.begin_object();
  json.field("visible", true);
  json.key("owner");
  json.null();
  json.end_object();
  json.value(-3);
  json.end_array();
  json.key("empty");
  json.begin_array();
  json.end_array();
  json.field("scale", 1.25);
  json.end_object();
  EXPECT_TRUE(json.is_complete());
  EXPECT_EQ(json.text(),
            R"({"screen": {"width": 800, "depth": 32, "id": 5000}, "windows": [{"visible": true, "owner": null}, -3], )"
            R"("empty": [], "scale": 1.25})");
}

TEST(JsonWriter, EscapesStringsAndConvertsWindows1252ToUtf8) {
  JsonWriter json;
  json.begin_array();
  json.value("a\"b\\c\n\x01");
  // F1 becomes two UTF-8 bytes and 80, the euro sign in Windows-1252, becomes three.
  json.value("Espa\xF1ol \x80");
  json.end_array();
  EXPECT_EQ(json.text(), "[\"a\\\"b\\\\c\\n\\u0001\", \"Espa\xC3\xB1ol \xE2\x82\xAC\"]");
}

TEST(JsonWriter, NonFiniteNumbersBecomeNull) {
  JsonWriter json;
  json.begin_array();
  // JSON has no notation for NaN; the element is kept as null so later ones hold their positions.
  json.value(std::nan(""));
  json.value(0.5);
  json.end_array();
  EXPECT_EQ(json.text(), "[null, 0.5]");
}

TEST(JsonWriter, IsIncompleteWhileSomethingIsOpen) {
  JsonWriter json;
  // Nothing written yet is also incomplete.
  EXPECT_FALSE(json.is_complete());
  json.begin_object();
  EXPECT_FALSE(json.is_complete());
}

}  // namespace
}  // namespace plat::automation
