/*
 * Breaks a label's caption into lines, measures them and sizes the label to them. A setter whose
 * value can alter the size calls fit before changed, so whoever is told finds the new size. With
 * AutoSize on, fit hands the measured text to Move, taking its lines from displayLines under
 * WordWrap and from splitBreaks otherwise. Without the owner's textMetrics service, fit leaves the
 * size alone and displayLines returns the unwrapped lines.
 */
#include "platform/model/label.h"

#include <algorithm>
#include <cmath>

#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

// CR and LF side by side, in either order, make one break, but two equal characters make two:
// "a\n\nb" gives three lines, the middle one empty. Empty text gives one empty line.
std::vector<std::string> splitBreaks(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

}  // namespace

Label::Label(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), index, vbButtonFace, vbButtonText) {}

void Label::setCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  fit();
  changed();
  fire(Change);
}

void Label::setAutoSize(bool v) {
  autoSize_ = v;
  fit();
  changed();
}

void Label::setWordWrap(bool v) {
  wordWrap_ = v;
  fit();
  changed();
}

void Label::setAlignment(Integer v) { setInRange(alignment_, v, vbLeftJustify, vbCenter); }

void Label::setBackStyle(Integer v) { setInRange(backStyle_, v, 0, 1); }

void Label::setBorderStyle(Integer v) {
  CheckPropertyRange(v, 0, 1);
  borderStyle_ = v;
  fit();
  changed();
}

// The border takes 2 pixels on each side, 60 twips in all at 15 twips per pixel. A label narrower
// than that has room 0.
Single Label::innerWidth() const {
  const Single border = borderStyle_ ? 2 * 2 * windows().twipsPerPixelX() : 0;
  return std::max(0.0f, Width() - border);
}

std::string Label::shownCaption() const {
  return useMnemonic_ ? CaptionWithoutAccessKey(caption_) : caption_;
}

std::vector<std::string> Label::displayLines() const {
  const std::string shown = shownCaption();
  std::vector<std::string> lines = splitBreaks(shown);
  if (!wordWrap_) return lines;
  const auto& tm = owner().services().textMetrics;
  if (!tm) return lines;
  const Single room = innerWidth();
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    // Break at blanks; a word wider than the room is broken by characters.
    std::string current;
    std::size_t i = 0;
    while (i < line.size()) {
      std::size_t j = line.find(' ', i);
      // The word keeps its blank: "ab cd" gives "ab " and "cd". Blanks at the end of a line are
      // left out when it is measured.
      const std::string word = line.substr(i, j == std::string::npos ? std::string::npos : j - i + 1);
      i = j == std::string::npos ? line.size() : j + 1;
      std::string candidate = current + word;
      std::string trimmed = candidate;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      if (current.empty() || tm->TextWidth(trimmed, Font()) <= room) {
        current = candidate;
        while (!current.empty() && tm->TextWidth(RTrim(current), Font()) > room && RTrim(current).size() > 1) {
          // A single word wider than the label: cut it where it fits.
          std::string t = RTrim(current);
          std::size_t n = t.size() - 1;
          while (n > 1 && tm->TextWidth(t.substr(0, n), Font()) > room) --n;
          out.push_back(t.substr(0, n));
          current = current.substr(n);
        }
      } else {
        out.push_back(RTrim(current));
        current = word;
      }
    }
    // An empty line skips the loop above and is still added here, so blank rows of the caption
    // stay.
    out.push_back(RTrim(current));
  }
  return out;
}

void Label::fit() {
  if (!autoSize_ || fitting_) return;
  const auto& tm = owner().services().textMetrics;
  if (!tm) return;
  // Where Move leads back here through geometryChanged, the flag ends that inner call at once.
  fitting_ = true;
  const Single tppX = windows().twipsPerPixelX(), tppY = windows().twipsPerPixelY();
  const Single border = borderStyle_ ? 2 * 2 : 0;
  const std::string shown = shownCaption();
  Single height = 0;
  if (wordWrap_) {
    const std::vector<std::string> lines = displayLines();
    for (const std::string& l : lines) height += tm->TextHeight(l.empty() ? " " : l, Font());
    // Rounded up to whole pixels: a height of 200 at 15 twips per pixel, with a border, is 13.3 +
    // 4, so 18 pixels or 270 twips.
    Move(Left(), Top(), Width(), std::ceil(height / tppY + border) * tppY);
  } else {
    Single width = 0;
    for (const std::string& l : splitBreaks(shown)) {
      width = std::max(width, tm->TextWidth(l, Font()));
      height += tm->TextHeight(l.empty() ? " " : l, Font());
    }
    Move(Left(), Top(), std::ceil(width / tppX + border) * tppX, std::ceil(height / tppY + border) * tppY);
  }
  fitting_ = false;
}

void Label::geometryChanged() {
  // A wrapped, autosized label keeps its width and follows it in height.
  if (autoSize_ && wordWrap_) fit();
}

}  // namespace kv
