// What a presenter attached to the window system is told.
#include "model_fixture.h"

#include "platform/model/label.h"
#include "platform/model/menu.h"
#include "platform/model/picture_box.h"
#include "platform/model/text_box.h"
#include "platform/model/window_observer.h"

namespace kv::test {
namespace {

// Follows one window from creation to destruction and checks what the window system reports to its
// observer, and in which order. The recorder turns each callback into a short line of text, and
// take() returns the lines gathered since the last call and clears them. The test form supplies a
// text box, a picture box, a menu and a one-member control array to act on. The steps build on
// each other: the drawing checks, for instance, rely on the surface reports that showing the
// window has already caused.
class Recorder : public IWindowObserver {
 public:
  Log log;
  void formCreated(Form& f) override { log.push_back("created " + f.ClassName()); }
  void formDestroyed(Form& f) override { log.push_back("destroyed " + f.ClassName()); }
  void formLoaded(Form& f) override { log.push_back("loaded " + f.ClassName()); }
  void formUnloaded(Form& f) override { log.push_back("unloaded " + f.ClassName()); }
  void formChanged(Form& f) override { log.push_back("changed " + f.ClassName()); }
  void formShown(Form& f) override { log.push_back("shown " + f.ClassName()); }
  void formHidden(Form& f) override { log.push_back("hidden " + f.ClassName()); }
  // A null form means that no window is active any more, as after the unload at the end of the
  // test.
  void activeFormChanged(Form* f) override { log.push_back("active " + (f ? f->ClassName() : "none")); }
  void controlCreated(Control& c) override { log.push_back("control created " + c.Name()); }
  void controlChanged(Control& c) override { log.push_back("control changed " + c.Name()); }
  void controlDestroyed(Control& c) override { log.push_back("control destroyed " + c.Name()); }
  void focusChanged(Form&, Control* c) override { log.push_back("focus " + (c ? c->Name() : "window")); }
  void surfaceChanged(Surface&) override { log.push_back("surface"); }
  void menuChanged(Menu& m) override { log.push_back("menu " + m.Name()); }
  void popupMenu(const PopupRequest& r) override { log.push_back("popup " + r.menu->Name()); }
  Log take() {
    Log out;
    out.swap(log);
    return out;
  }
};

class Shown : public Form {
 public:
  explicit Shown(WindowSystem& ws)
      : Form(ws, "frmShown"), txt(add<TextBox>("txt")), pic(add<PictureBox>("pic")), mnuPop(add<Menu>("mnuPop")) {
    mnuPop.setCaption("Pop");
    // The index 0 makes this label the first member of a control array, which loadArrayMember
    // later extends.
    add<Label>("lblArr", 0);
  }
  TextBox& txt;
  PictureBox& pic;
  Menu& mnuPop;
};

TEST(Observer, PresenterHearsOfEveryVisibleChange) {
  HeadlessServices h = MakeHeadless("/tmp");
  WindowSystem ws(h.services);
  Recorder rec;
  // Attached before the window is made, so that its creation is reported too.
  ws.setObserver(&rec);
  ws.registerClass("frmShown", [](WindowSystem& w) { return std::make_unique<Shown>(w); });

  Shown& f = ws.form<Shown>("frmShown");
  // The controls added in the form's constructor bring no entries of their own.
  EXPECT_EQ(rec.take(), (Log{"created frmShown", "loaded frmShown"}));
  f.setCaption("Hello");
  f.txt.setText("1+1");
  EXPECT_EQ(rec.take(), (Log{"changed frmShown", "control changed txt"}));
  f.Show();
  EXPECT_EQ(rec.take(), (Log{"shown frmShown", "active frmShown", "focus txt", "surface", "surface"}));

  // Drawing tells the presenter once until it has looked at the images.
  f.pic.Line(0, 0, 100, 100);
  f.pic.Line(0, 100, 100, 0);
  // Showing the window already reported the surfaces and nobody has called clearDirty() since, so
  // the two lines stay silent.
  EXPECT_TRUE(rec.take().empty());
  f.pic.clearDirty();
  f.pic.PSet(5, 5);
  EXPECT_EQ(rec.take(), (Log{"surface"}));

  f.mnuPop.setChecked(true);
  f.PopupMenu(f.mnuPop);
  EXPECT_EQ(rec.take(), (Log{"menu mnuPop", "popup mnuPop"}));

  f.control<Label>("lblArr", 0).Move(100, 200, 300, 400);
  // Discards the entries caused by the move, so that the later comparison sees only the array
  // member come and go.
  rec.take();
  Label& added = f.loadArrayMember<Label>("lblArr", 1);
  EXPECT_EQ(&f.control<Label>("lblArr", 1), &added);
  EXPECT_EQ(added.Top(), 200);  // takes over the first member's place, hidden
  EXPECT_FALSE(added.Visible());
  EXPECT_EQ(f.controlArray("lblArr").size(), 2u);
  f.unloadArrayMember("lblArr", 1);
  EXPECT_EQ(rec.take(), (Log{"control created lblArr", "control destroyed lblArr"}));
  // Stays 0 if nothing is thrown, which makes the comparison below fail.
  int err = 0;
  try {
    f.loadArrayMember<Label>("lblArr", 0);
  } catch (const VbError& e) {
    err = e.number();
  }
  EXPECT_EQ(err, 360);  // that member exists already

  f.Unload();
  EXPECT_EQ(rec.take(), (Log{"hidden frmShown", "active none", "unloaded frmShown"}));
  // Unloading leaves the object alive; it is destroyed here. The reference f must not be used
  // after this call.
  ws.collectUnloaded();
  EXPECT_EQ(rec.take(), (Log{"destroyed frmShown"}));
}

}  // namespace
}  // namespace kv::test
