// The explorer's pages: its own (the pattern), the same with the slit's
// profile beside the disc's in place of the amplitude, and two sources
// through a disc (explorer_optics.h). V goes to the next page; on the
// two-source page its own keys choose the separation, the brightness
// ratio, the instrument, its target and the eye's pupil, and every other
// page leaves the keys to the explorer.
#ifndef DIFFRACTION_DISPLAY_EXPLORER_PAGES_H
#define DIFFRACTION_DISPLAY_EXPLORER_PAGES_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/explorer.h"
#include "display/explorer_optics.h"
#include "display/two_source_words.h"
#include "model/two_sources.h"

namespace display {

enum class ExplorerPage { pattern, slit, two_sources };
// The pages' names in the page's address, in that order.
inline constexpr std::string_view page_names[] = {"explorateur", "fente", "sources"};

class ExplorerPages {
 public:
  ExplorerPage page() const { return page_; }
  const TwoSourceScene& scene() const { return scene_; }

  // A key, named as action_for_key names them (explorer_state.h); true
  // when the page took it, and then `changed` says whether what is shown
  // changed. Keys it does not take are the explorer's; the two-source page
  // takes them all.
  bool key(std::string_view key, bool shift, bool& changed);
  // The two-source page's choices from outside (the page's sliders, the
  // address), brought into range with their notes.
  void choose(model::Instrument instrument, int target, double diameter_mm, double separation,
              double ratio);

  // The page named as the page's address names it (page_names), or the
  // explorer's own with a note when the name is none of them.
  void choose_page(ExplorerPage page) { page_ = page; }
  std::string choose_page_named(std::string_view name);

  // The page on `canvas` (rgb), the explorer's screen under it where the
  // page is built on it.
  void draw(Canvas& canvas, Explorer& explorer);
  std::string description(const Explorer& explorer);

  // The slit's profile at the explorer's pattern, kept while it stands.
  const std::vector<double>& slit(const model::ExplorerPattern& pattern);
  const model::SourcePattern& source_pattern();
  // The two sources in `area` of `canvas` (the page's figure, or the
  // desktop's screen above its keys), and their sentence: the described
  // profile kept while the choice stands, the words while the scene and the
  // area's width do, so that a frame of an unchanged scene forms neither.
  void draw_sources(Canvas& canvas, const Rect& area);
  std::string sources_description();

 private:
  ExplorerPage page_ = ExplorerPage::pattern;
  TwoSourceScene scene_;
  model::SourcePattern source_pattern_;
  // The described profile and the choice it is of.
  std::optional<model::TwoSourceProfile> described_;
  model::TwoSourceChoice described_of_;
  // The words drawn, the scene and the area's width they are of.
  std::optional<TwoSourceText> sources_text_;
  TwoSourceScene text_of_;
  int text_width_ = 0;
  const model::TwoSourceProfile& described();
  std::vector<double> slit_;
  model::PatternRequest slit_of_;
  bool slit_made_ = false;
};

}  // namespace display

#endif
