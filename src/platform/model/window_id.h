// Typed names of windows and controls. A window class is registered, and
// found again, under one name; a WindowId carries that name together with
// the class it stands for, so that the window system hands out the class
// itself. Where the caller's layer cannot know the class, the id is typed
// Form. A ControlId names a control of a window with its control class.
#pragma once

namespace kv {

class Form;

template <class W>
struct WindowId {
  const char* name;
};

template <class C>
struct ControlId {
  const char* name;
};

// A control of another window's default instance, as code that cannot
// include that window's class reaches it. The window that owns the control
// creates it from the same constant (Form::add), so a name changes on both
// sides at once. A default-constructed one names nothing.
template <class C>
struct HostControl {
  WindowId<Form> window{nullptr};
  ControlId<C> control{nullptr};
  constexpr bool empty() const { return window.name == nullptr; }
};

}  // namespace kv
