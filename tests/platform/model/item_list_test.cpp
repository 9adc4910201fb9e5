// The item list behind the combo box against a plain vector searched from
// the front: the same texts, data and first matches after every step of
// sequences that add and remove at both ends, in the middle, change texts
// and empty the list.
#include "model_fixture.h"

#include <random>
#include <set>
#include <utility>

#include "platform/model/combo_box.h"
#include "platform/model/item_list.h"

namespace kv::test {
namespace {

// Runs the same steps on an ItemList, a combo box in a loaded window and a plain vector that
// serves as the reference. Step applies one operation to all three, then compares sizes, texts,
// data and the first match of each text used so far; BoxFinds checks the combo box's own search.
// One test plays short written sequences, the other a long random one. Both stop at the first
// fatal mismatch, since later steps would run on lists that no longer agree.
class ComboForm : public Form {
 public:
  explicit ComboForm(WindowSystem& ws) : Form(ws, "frmCombo"), cbo(add<ComboBox>("cbo")) {}
  ComboBox& cbo;
};

struct Op {
  enum Kind { Insert, Erase, SetText, SetData, Clear } kind;
  int index = 0;  // Insert: -1 appends
  std::string text;
  Long data = 0;
};

Op Ins(int index, std::string text) { return {Op::Insert, index, std::move(text)}; }
Op Del(int index) { return {Op::Erase, index, {}, 0}; }
Op Set(int index, std::string text) { return {Op::SetText, index, std::move(text)}; }
Op Data(int index, Long v) { return {Op::SetData, index, {}, v}; }
Op Empty() { return {Op::Clear, 0, {}, 0}; }

class ItemListTest : public ModelTest {
 protected:
  ItemListTest() {
    ws_.registerClass("frmCombo", [](WindowSystem& ws) { return std::make_unique<ComboForm>(ws); });
    // The form owns the combo box; this pointer is good only while that form stays loaded.
    box = &ws_.form<ComboForm>("frmCombo").cbo;
  }

  // Applies the step to the list, the combo box and the reference, then
  // compares all three.
  void Step(const Op& op, const std::string& where) {
    const int size = static_cast<int>(ref.size());
    // Turns -1 into the end position: with three items it becomes 3. That is valid for an insert
    // only; for the other kinds it would lie one past the last item, so callers must not pass -1
    // there.
    const int at = op.index < 0 ? size : op.index;
    switch (op.kind) {
      case Op::Insert:
        list.insert(at, op.text);
        // The box gets the index as given, so its own handling of -1 is checked against the
        // worked-out position used for the other two.
        box->AddItem(op.text, op.index);
        ref.insert(ref.begin() + at, {op.text, 0});
        break;
      case Op::Erase:
        list.erase(at);
        box->RemoveItem(at);
        ref.erase(ref.begin() + at);
        break;
      case Op::SetText:
        list.setText(at, op.text);
        box->setList(at, op.text);
        // Only the text changes and the data stays: an item "a" with data 7 that is renamed "z"
        // still has 7.
        ref[static_cast<std::size_t>(at)].first = op.text;
        break;
      case Op::SetData:
        list.setData(at, op.data);
        box->setItemData(at, op.data);
        ref[static_cast<std::size_t>(at)].second = op.data;
        break;
      case Op::Clear:
        list.clear();
        box->Clear();
        ref.clear();
        break;
    }
    // Texts stay in this set after their items are gone, so a removed text is still looked up and
    // must give -1.
    if (op.kind == Op::Insert || op.kind == Op::SetText) texts.insert(op.text);
    // Sizes come first because the loop below indexes all three by the reference's size.
    ASSERT_EQ(list.size(), static_cast<int>(ref.size())) << where;
    ASSERT_EQ(box->ListCount(), static_cast<int>(ref.size())) << where;
    for (std::size_t i = 0; i < ref.size(); ++i) {
      const int k = static_cast<int>(i);
      ASSERT_EQ(list.text(k), ref[i].first) << where << " item " << i;
      ASSERT_EQ(list.data(k), ref[i].second) << where << " item " << i;
      ASSERT_EQ(box->List(k), ref[i].first) << where << " item " << i;
      ASSERT_EQ(box->ItemData(k), ref[i].second) << where << " item " << i;
    }
    std::set<std::string> sought = texts;
    sought.insert("absent");
    for (const std::string& t : sought) {
      // The search stops at the first hit: in b, a, a the text "a" gives 1, and a text without an
      // item leaves -1.
      int first = -1;
      for (std::size_t i = 0; i < ref.size() && first < 0; ++i)
        if (ref[i].first == t) first = static_cast<int>(i);
      ASSERT_EQ(list.find(t), first) << where << " text " << t;
    }
  }
  // The combo box finds the first item of its text (its list index).
  void BoxFinds(const std::string& t, const std::string& where) {
    int first = -1;
    for (std::size_t i = 0; i < ref.size() && first < 0; ++i)
      if (ref[i].first == t) first = static_cast<int>(i);
    // Setting the text makes the box select the matching item, so this changes the box's state,
    // unlike the look-up in the list.
    box->setText(t);
    EXPECT_EQ(box->ListIndex(), first) << where << " text " << t;
  }

  ItemList list;
  ComboBox* box = nullptr;
  std::vector<std::pair<std::string, Long>> ref;
  std::set<std::string> texts;  // every text used so far
};

TEST_F(ItemListTest, MatchesAVectorSearchedFromTheFront) {
  // In the first case five inserts give a, c, a, b, a. Removing the front moves the first "a" from
  // 0 to 1, removing the next front brings it back to 0, and Del(2) then takes the later "a"
  // without moving the first.
  const std::vector<std::pair<const char*, std::vector<Op>>> cases = {
      {"new items at the front, the same text again",
       {Ins(0, "a"), Ins(0, "b"), Ins(0, "a"), Ins(0, "c"), Ins(0, "a"), Del(0), Del(0), Del(2), Del(0), Del(0)}},
      {"at the end, then taken from both ends",
       {Ins(-1, "a"), Ins(-1, "b"), Ins(-1, "a"), Ins(-1, "a"), Del(3), Del(0), Ins(0, "a"), Del(2), Del(1), Del(0)}},
      {"both ends mixed, the last of a text removed",
       {Ins(0, "x"), Ins(-1, "y"), Ins(0, "y"), Ins(-1, "x"), Ins(0, "x"), Del(4), Del(0), Del(0), Ins(-1, "y"),
        Del(0), Del(1), Del(0)}},
      {"in the middle, then at the ends again",
       {Ins(0, "a"), Ins(-1, "b"), Ins(1, "a"), Ins(1, "c"), Ins(0, "b"), Del(2), Ins(0, "c"), Ins(-1, "a"), Del(0),
        Del(3), Del(1), Ins(2, "b"), Del(0), Del(0)}},
      {"changed texts: to one in the list, a new one, the same",
       {Ins(-1, "a"), Ins(-1, "b"), Ins(-1, "c"), Set(2, "a"), Set(0, "d"), Set(1, "b"), Ins(0, "a"), Del(3),
        Set(0, "b"), Ins(-1, "d"), Del(0), Set(0, "x"), Del(0)}},
      {"data travels with its item",
       {Ins(0, "a"), Data(0, 7), Ins(0, "b"), Data(0, -3), Ins(1, "c"), Data(1, 9), Ins(-1, "a"), Del(1), Set(1, "z"),
        Del(0), Ins(0, "q")}},
      {"emptied and used again", {Ins(0, "a"), Ins(0, "a"), Ins(1, "b"), Empty(), Ins(0, "b"), Ins(0, "a"), Ins(-1, "a")}},
      {"texts that differ only in case or blanks",
       {Ins(0, "A"), Ins(0, "a"), Ins(0, " a"), Ins(0, "a "), Ins(-1, ""), Ins(0, ""), Del(0), Del(0)}},
  };
  for (const auto& [what, ops] : cases) {
    list.clear();
    box->Clear();
    ref.clear();
    texts.clear();
    for (std::size_t k = 0; k < ops.size(); ++k) {
      Step(ops[k], std::string(what) + ", step " + std::to_string(k));
      // A failed ASSERT leaves only Step, so the caller has to stop the sequence itself.
      if (HasFatalFailure()) return;
    }
    for (const std::string& t : texts) BoxFinds(t, what);
  }
}

TEST_F(ItemListTest, LongMixedSequenceMatchesTheVector) {
  std::mt19937 random(20261212);
  // Gives 0 to n - 1. n must not be 0, which is why the calls below test the size first.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int k = 0; k < 3000; ++k) {
    const int size = static_cast<int>(ref.size());
    // Just six letters, a to f, so a longer list is bound to hold duplicates.
    const std::string text(1, static_cast<char>('a' + pick(6)));
    const int roll = pick(100);
    // The limits add up: 55 rolls in 100 insert, 39 remove and one empties, so the list tends to
    // grow between clearings.
    Op op = roll < 35   ? Ins(0, text)
            : roll < 50 ? Ins(-1, text)
            : roll < 55 ? Ins(pick(size + 1), text)
            : roll < 58 ? Set(size > 0 ? pick(size) : -1, text)
            : roll < 60 ? Data(size > 0 ? pick(size) : -1, pick(1000))
            : roll < 75 ? Del(0)
            : roll < 90 ? Del(size - 1)
            : roll < 99 ? Del(size > 0 ? pick(size) : -1)
                        : Empty();
    // On an empty list the index of these kinds is -1, or 0 for Del(0), and neither names an item;
    // a front insert takes their place.
    if (op.kind != Op::Insert && op.kind != Op::Clear && size == 0) op = Ins(0, text);
    Step(op, "step " + std::to_string(k));
    if (HasFatalFailure()) return;
    if (k % 100 == 0) BoxFinds(text, "step " + std::to_string(k));
  }
}

}  // namespace
}  // namespace kv::test
