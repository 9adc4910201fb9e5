#pragma once

#include <string>
#include <vector>

#include "platform/model/text_box.h"

namespace kv {

// The format of one character of a rich text box.
struct CharFormat {
  Color color = 0;
  Single size = 8.25f;
  bool bold = false;
  std::string fontName = "MS Sans Serif";
  bool operator==(const CharFormat&) const = default;
};

// Rich text box: a text box whose characters carry colour, size and weight.
// The Sel... properties read the format at the selection (or of the next
// typed character) and write it to the selected characters (or to the next
// typed ones when nothing is selected). Setting Text or the control's font
// resets every character to the control's font and fore colour.
class RichTextBox : public TextBox {
 public:
  RichTextBox(Form& owner, std::string name, int index = -1);

  Color SelColor() const { return insertionFormat().color; }
  void setSelColor(Color c);
  Single SelFontSize() const { return insertionFormat().size; }
  void setSelFontSize(Single size);
  bool SelBold() const { return insertionFormat().bold; }
  void setSelBold(bool bold);
  std::string SelFontName() const { return insertionFormat().fontName; }
  void setSelFontName(const std::string& name);
  // Puts the caret behind the last character (the original sends an End key).
  void caretToEnd();

  // The format of each character, for the presenter.
  const std::vector<CharFormat>& formats() const { return formats_; }
  CharFormat baseFormat() const;

 protected:
  void textReplaced(long start, long removed, long inserted, bool whole) override;
  void fontChanged() override;

 private:
  CharFormat insertionFormat() const;
  template <class F>
  void applyFormat(F apply);

  std::vector<CharFormat> formats_;
  bool pendingSet_ = false;
  CharFormat pending_;
};

}  // namespace kv
