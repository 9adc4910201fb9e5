#include "platform/model/window_system.h"

#include <algorithm>
#include <utility>
#include <stdexcept>

#include "platform/model/control.h"
#include "platform/model/form.h"
#include "platform/model/menu.h"
#include "platform/model/model_error.h"
#include "platform/model/timer.h"
#include "platform/model/window_observer.h"

namespace kv {

WindowSystem::WindowSystem(Services& services) : services_(services) {}

WindowSystem::~WindowSystem() {
  observer_ = nullptr;
  unloaded_.clear();
  while (!defaults_.empty()) defaults_.pop_back();
}

void WindowSystem::registerClass(const std::string& className, Factory factory) {
  factories_[className] = std::move(factory);
}

bool WindowSystem::isRegistered(const std::string& className) const { return factories_.count(className) != 0; }

std::vector<std::string> WindowSystem::registeredClasses() const {
  std::vector<std::string> out;
  for (const auto& [name, factory] : factories_) out.push_back(name);
  return out;
}

Form& WindowSystem::form(const std::string& className) {
  // What the work waiting for the first drawing prepares comes before any
  // window that may read it.
  if (!afterDrawn_.empty() && !loadedForm(className)) runWorkAfterDrawn();
  for (auto& [name, f] : defaults_) {
    if (name == className) {
      f->Load();
      return *f;
    }
  }
  auto it = factories_.find(className);
  if (it == factories_.end()) ThrowWindowNotFound(className);
  std::unique_ptr<Form> created = it->second(*this);
  created->endDesign();
  Form& ref = *created;
  ref.markDefaultInstance();
  defaults_.emplace_back(className, std::move(created));
  ref.Load();
  return ref;
}

Form* WindowSystem::loadedForm(const std::string& className) {
  for (auto& [name, f] : defaults_)
    if (name == className && f->IsLoaded()) return f.get();
  return nullptr;
}

std::unique_ptr<Form> WindowSystem::createInstance(const std::string& className) {
  auto it = factories_.find(className);
  if (it == factories_.end()) ThrowWindowNotFound(className);
  std::unique_ptr<Form> created = it->second(*this);
  created->endDesign();
  return created;
}

std::vector<Form*> WindowSystem::forms() {
  std::vector<Form*> out;
  for (auto& [name, f] : defaults_) out.push_back(f.get());
  return out;
}

void WindowSystem::forgetDefaultInstance(Form* form) {
  for (auto it = defaults_.begin(); it != defaults_.end(); ++it) {
    if (it->second.get() == form) {
      // Its own handlers may still be running: keep the object until idle.
      unloaded_.push_back(std::move(it->second));
      defaults_.erase(it);
      return;
    }
  }
}

void WindowSystem::collectUnloaded() {
  std::vector<std::unique_ptr<Form>> keep;
  std::vector<std::unique_ptr<Form>> drop;
  for (auto& f : unloaded_) (f->IsLoaded() ? keep : drop).push_back(std::move(f));
  unloaded_ = std::move(keep);
  drop.clear();
}

// ---- bookkeeping ----

void WindowSystem::formConstructed(Form* form) {
  all_.push_back(form);
  if (observer_) observer_->formCreated(*form);
}

void WindowSystem::formDestructed(Form* form) {
  if (observer_) observer_->formDestroyed(*form);
  all_.erase(std::remove(all_.begin(), all_.end(), form), all_.end());
  zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), form), zorder_.end());
  if (active_ == form) active_ = nullptr;
  std::erase(frontWaiting_, form);
  std::replace(dialogs_.begin(), dialogs_.end(), form, static_cast<Form*>(nullptr));
  openers_.erase(form);
  std::erase_if(openers_, [&](const auto& entry) { return entry.second == form; });
  if (dragForm_ == form) dragEnd();
  popups_.erase(std::remove_if(popups_.begin(), popups_.end(), [&](const PopupRequest& r) { return r.form == form; }),
                popups_.end());
}

void WindowSystem::controlDestructed(Control* c) {
  if (dragSource_ == c) dragEnd();
  if (dragTarget_ == c) dragTarget_ = nullptr;
  popups_.erase(std::remove_if(popups_.begin(), popups_.end(),
                               [&](const PopupRequest& r) { return static_cast<Control*>(r.menu) == c; }),
                popups_.end());
}

void WindowSystem::timerConstructed(Timer* t) { timers_.push_back(t); }

void WindowSystem::timerDestructed(Timer* t) { timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end()); }

const ManagerFrame* WindowSystem::managerFrame(Integer borderStyle) const {
  const auto it = managerFrames_.find(borderStyle);
  return it == managerFrames_.end() ? nullptr : &it->second;
}

int ManagerFrameShift(int lead, int trail, int managerLead, int managerTrail, int room) {
  if (managerLead > lead) return managerLead - lead;
  if (managerTrail > trail) return -std::min(managerTrail - trail, std::max(lead - managerLead, room));
  return 0;
}

// Follows from ManagerFrameShift: thicker before, the inner area moves by
// the difference and the manager's frame begins where the window does;
// thicker after, the window ends where the manager's frame does.
EdgePixels ManagerFrameAllowance(int lead, int trail, int managerLead, int managerTrail) {
  if (managerLead > lead) return {0, (lead + trail) - (managerLead + managerTrail)};
  if (managerTrail > trail) return {std::max(0, (lead - managerLead) - (managerTrail - trail)), 0};
  return {lead - managerLead, trail - managerTrail};
}

float WindowSystem::twipsPerPixelX() const { return services_.screen ? services_.screen->TwipsPerPixelX() : 15.0f; }

float WindowSystem::twipsPerPixelY() const { return services_.screen ? services_.screen->TwipsPerPixelY() : 15.0f; }

// ---- stacking and activation ----

void WindowSystem::raise(Form& form) {
  if (!form.Visible()) return;
  auto it = std::find(zorder_.begin(), zorder_.end(), &form);
  if (it != zorder_.end() && it + 1 == zorder_.end()) return;
  if (it != zorder_.end()) zorder_.erase(it);
  zorder_.push_back(&form);
  if (observer_) observer_->zOrderChanged();
}

void WindowSystem::lower(Form& form) {
  if (!form.Visible()) return;
  auto it = std::find(zorder_.begin(), zorder_.end(), &form);
  if (it == zorder_.begin()) return;
  if (it != zorder_.end()) zorder_.erase(it);
  zorder_.insert(zorder_.begin(), &form);
  if (observer_) observer_->zOrderChanged();
}

void WindowSystem::formShown(Form& form) {
  // It appears from the command of the window active now, if any.
  if (active_ && active_ != &form)
    openers_[&form] = active_;
  else
    openers_.erase(&form);
  // Shown again, it takes the keys in its home field as after its first
  // opening, not on the control that last had them (a button that hid it,
  // or one that Return would run again). Its activation may choose otherwise.
  if (form.Appearances() > 1) form.FocusHome();
  raise(form);
  // Shown again, it shows its stores as they are now.
  if (form.Appearances() > 1) cameToFront(form);
}

Form* WindowSystem::successorOf(const Form& leaving) {
  auto goesOnIn = [&](Form* f) {
    return f && f != &leaving && f->IsLoaded() && f->Visible() && f->WindowState() != vbMinimized &&
           std::find(zorder_.begin(), zorder_.end(), f) != zorder_.end();
  };
  if (const auto it = openers_.find(&leaving); it != openers_.end() && goesOnIn(it->second)) return it->second;
  if (!leaving.ownerName().empty())
    if (Form* owner = loadedForm(leaving.ownerName()); goesOnIn(owner)) return owner;
  for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it)
    if (*it != &leaving) return *it;
  return nullptr;
}

void WindowSystem::activate(Form& form) {
  if (ended() || !form.IsLoaded() || !form.Visible()) return;
  // While a dialog is up no handler of ours runs that could move the
  // activation: another window activated then is the platform's choice,
  // and the activation stays with the window the dialog belongs to.
  if (const Form* owner = dialogRaiser(); owner && owner != &form && owner->Visible()) return;
  raise(form);
  if (active_ == &form) return;
  Form* previous = active_;
  active_ = &form;
  if (observer_) observer_->activeFormChanged(&form);
  if (previous && previous->IsLoaded()) previous->Form_Deactivate();
  // A Deactivate handler may have moved the activation on.
  if (active_ == &form && form.IsLoaded() && !ended()) form.Form_Activate();
  // An Activate handler too: the window the activation rests with comes to the front.
  if (active_ == &form && form.IsLoaded() && !ended()) cameToFront(form);
}

void WindowSystem::applicationActivated() {
  if (std::exchange(appActive_, true)) return;
  // Every window on the screen, the active one first.
  std::vector<Form*> shown;
  if (active_) shown.push_back(active_);
  for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it)
    if (*it != active_) shown.push_back(*it);
  for (Form* f : shown) cameToFront(*f);
}

void WindowSystem::cameToFront(Form& form) {
  if (!onFront_ || ended()) return;
  if (frontHeld_) {
    if (std::find(frontWaiting_.begin(), frontWaiting_.end(), &form) == frontWaiting_.end())
      frontWaiting_.push_back(&form);
    return;
  }
  if (form.IsLoaded() && form.Visible()) onFront_(form);
}

void WindowSystem::holdFront(bool held) {
  frontHeld_ = held;
  // What runs may hold them again (a dialog it raises): the rest waits on.
  while (!frontHeld_ && !frontWaiting_.empty() && !ended()) {
    Form* f = frontWaiting_.front();
    frontWaiting_.erase(frontWaiting_.begin());
    cameToFront(*f);
  }
}

Form* WindowSystem::dialogOpening() {
  // The active window may still be one the program asked the platform to
  // activate, while the user typed on in the window he is in.
  const bool alive = actingIn_ && std::find(all_.begin(), all_.end(), actingIn_) != all_.end();
  Form* raiser = alive && actingIn_->IsLoaded() && actingIn_->Visible() ? actingIn_ : active_;
  dialogs_.push_back(raiser);
  return raiser;
}

void WindowSystem::dialogClosed() {
  if (dialogs_.empty()) return;
  // Dialogs run one inside the other: the one closing is the innermost.
  Form* raisedBy = dialogs_.back();
  dialogs_.pop_back();
  if (raisedBy && raisedBy->WindowState() != vbMinimized) activate(*raisedBy);
}

void WindowSystem::formHidden(Form& form) {
  auto it = std::find(zorder_.begin(), zorder_.end(), &form);
  if (it != zorder_.end()) {
    zorder_.erase(it);
    if (observer_) observer_->zOrderChanged();
  }
  if (active_ != &form) return;
  // Activation passes to the window the user goes on in; with none left it
  // goes to another application, which fires nothing.
  if (Form* next = successorOf(form)) {
    activate(*next);
  } else {
    active_ = nullptr;
    if (observer_) observer_->activeFormChanged(nullptr);
  }
}

void WindowSystem::formUnloaded(Form& form) {
  auto it = std::find(zorder_.begin(), zorder_.end(), &form);
  if (it != zorder_.end()) {
    zorder_.erase(it);
    if (observer_) observer_->zOrderChanged();
  }
  if (dragForm_ == &form || (dragSource_ && &dragSource_->owner() == &form)) dragEnd();
  if (active_ != &form) return;
  // An unloading window gets no Deactivate; the window the user goes on in
  // is activated.
  Form* next = successorOf(form);
  active_ = nullptr;
  if (observer_) observer_->activeFormChanged(nullptr);
  if (next) activate(*next);
}

// ---- timers ----

void WindowSystem::advance(std::int64_t ms) {
  const std::int64_t target = nowMs_ + std::max<std::int64_t>(ms, 0);
  while (!ended()) {
    Timer* next = nullptr;
    for (Timer* t : timers_)
      if (t->running() && t->dueMs() <= target && (!next || t->dueMs() < next->dueMs())) next = t;
    if (!next) break;
    nowMs_ = std::max(nowMs_, next->dueMs());
    next->fire();
  }
  nowMs_ = target;
}

// ---- drag and drop ----

void WindowSystem::beginDrag(Control& source) {
  dragSource_ = &source;
  dragForm_ = nullptr;
  dragTarget_ = nullptr;
  dragOverForm_ = false;
}

void WindowSystem::dragEnd() {
  dragSource_ = nullptr;
  dragForm_ = nullptr;
  dragTarget_ = nullptr;
  dragOverForm_ = false;
}

void WindowSystem::cancelDrag() { dragEnd(); }

namespace {

void fireDragOver(Form& form, Control* target, Control& source, int xPixels, int yPixels, Integer state) {
  if (target) {
    if (target->DragOver)
      target->DragOver(source, target->scaleXFromPixels(xPixels), target->scaleYFromPixels(yPixels), state);
  } else {
    form.Form_DragOver(source, form.fromPixelX(xPixels), form.fromPixelY(yPixels), state);
  }
}

}  // namespace

void WindowSystem::dragMove(Form& form, Control* target, int xPixels, int yPixels) {
  if (!dragSource_) return;
  Control& source = *dragSource_;
  const bool same = dragOverForm_ && dragForm_ == &form && dragTarget_ == target;
  if (!same) {
    if (dragOverForm_ && dragForm_) {
      Form* oldForm = dragForm_;
      Control* oldTarget = dragTarget_;
      fireDragOver(*oldForm, oldTarget, source, xPixels, yPixels, vbLeave);
      if (!dragSource_) return;
    }
    dragForm_ = &form;
    dragTarget_ = target;
    dragOverForm_ = true;
    fireDragOver(form, target, source, xPixels, yPixels, vbEnter);
  } else {
    fireDragOver(form, target, source, xPixels, yPixels, vbOver);
  }
}

void WindowSystem::dragDrop(Form& form, Control* target, int xPixels, int yPixels) {
  if (!dragSource_) return;
  Control& source = *dragSource_;
  dragEnd();
  if (target) {
    if (target->DragDrop) target->DragDrop(source, target->scaleXFromPixels(xPixels), target->scaleYFromPixels(yPixels));
  } else {
    form.Form_DragDrop(source, form.fromPixelX(xPixels), form.fromPixelY(yPixels));
  }
}

// ---- keystroke simulation ----

void WindowSystem::SendKeys(const std::string& keys) {
  static const std::pair<const char*, Integer> kNames[] = {
      {"END", vbKeyEnd},     {"HOME", vbKeyHome}, {"LEFT", vbKeyLeft},    {"RIGHT", vbKeyRight},
      {"UP", vbKeyUp},       {"DOWN", vbKeyDown}, {"DEL", vbKeyDelete},   {"DELETE", vbKeyDelete},
      {"BS", vbKeyBack},     {"BACKSPACE", vbKeyBack}, {"TAB", vbKeyTab}, {"ESC", vbKeyEscape},
      {"ENTER", vbKeyReturn}};
  std::size_t i = 0;
  while (i < keys.size()) {
    if (!active_ || !active_->IsLoaded()) return;
    Control* target = active_->ActiveControl();
    Integer code = 0, ascii = 0;
    if (keys[i] == '{') {
      const std::size_t close = keys.find('}', i + 1);
      if (close == std::string::npos) return;
      const std::string name = UCase(keys.substr(i + 1, close - i - 1));
      i = close + 1;
      for (const auto& [n, c] : kNames)
        if (name == n) code = c;
      if (code == 0 && name.size() == 1) {
        ascii = static_cast<unsigned char>(name[0]);
        code = ascii;
      }
      if (code == vbKeyReturn || code == vbKeyBack || code == vbKeyTab || code == vbKeyEscape) ascii = code;
    } else {
      const unsigned char ch = static_cast<unsigned char>(keys[i++]);
      if (ch == '~') {
        code = ascii = vbKeyReturn;
      } else {
        ascii = ch;
        code = (ch >= 'a' && ch <= 'z') ? static_cast<Integer>(ch - 'a' + 'A') : static_cast<Integer>(ch);
      }
    }
    if (code == 0) continue;
    if (target)
      target->userKey(code, 0, ascii);
    else
      active_->userKey(code, 0, ascii);
  }
}

// ---- popups and end ----

void WindowSystem::recordPopup(const PopupRequest& r) {
  popups_.push_back(r);
  if (observer_) observer_->popupMenu(r);
}

void WindowSystem::afterDrawn(std::function<void()> work) {
  afterDrawn_.push_back(std::move(work));
  if (!drawFirst_) runWorkAfterDrawn();
}

void WindowSystem::runWorkAfterDrawn() {
  // Taken out first: the work loads windows itself, and may add more.
  while (!afterDrawn_.empty()) {
    std::function<void()> work = std::move(afterDrawn_.front());
    afterDrawn_.erase(afterDrawn_.begin());
    work();
  }
}

void WindowSystem::End(int exitCode) {
  ending_ = true;
  dragEnd();
  if (services_.programControl) services_.programControl->EndNow(exitCode);
}

bool WindowSystem::ended() const {
  return ending_ || (services_.programControl && services_.programControl->Ended());
}

}  // namespace kv
