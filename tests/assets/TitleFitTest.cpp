// Titles that take turns in one place (one title in six languages, a window's tabs) are set in one
// size: the one in which the longest fits, narrower face included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Canvas.h"

namespace {

using mkassets::ui::Canvas;
using mkassets::ui::TextStyle;

TEST(TitleFit, EveryTitleOfAGroupTakesTheSizeInWhichTheLongestFits) {
  Canvas c(400, 60);
  const TextStyle full{26, true};
  struct Case {
    std::vector<std::string> titles;
    bool shrunk;
  };
  const Case cases[] = {
      {{"Music", "Musik"}, false},
      {{"Size", "Dimensione immagine", "Forma de las piezas"}, true},
      {{"Bild", "Enregistrer le puzzle maintenant et ensuite"}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.titles.back());
    const double width = 220;
    const TextStyle style = c.fit_all(k.titles, width, full);
    EXPECT_EQ(style.size < full.size || style.condensed, k.shrunk);
    for (const std::string& t : k.titles) EXPECT_EQ(c.text(t, 0, 0, width, 60, style), style.size) << t;
    // Alone, the shortest would have been set larger whenever the group was shrunk.
    if (k.shrunk) {
      EXPECT_GT(c.text(k.titles.front(), 0, 0, width, 60, full), style.size);
    }
  }
}

}  // namespace
