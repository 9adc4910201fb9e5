// The presenter's view of the window model. A presenter (the Qt widgets, or
// a test recorder) attaches one observer to the WindowSystem; the model tells
// it what changed and the presenter redraws lazily. User input travels the
// other way through the user...() entry points of Form, Control and
// WindowSystem.
//
// How a presenter plays its part:
// - A window's native counterpart lives from formLoaded to formUnloaded; the
//   Form object itself may live on until formDestroyed (after which only its
//   address may be used). Geometry is the outer frame in twips; the frame
//   sizes come from WindowSystem::frameMetrics(), which the presenter may set
//   to the platform's real ones.
// - The model is the source of truth for texts and selections: key presses
//   go to Control::userKey (Form::userKey with no control focused), which runs
//   the events and edits the text; the widget then shows Text and the
//   selection from its anchor to the caret again. A caret or selection the
//   mouse moves goes to userSelect; pasted or composed text goes to
//   userReplaceSelection.
//   Menu shortcuts (Ctrl+letter) are handled in the model: show them, but do
//   not register them with the toolkit as well.
// - Menus: opening a menu calls Menu::userOpen, choosing an item
//   Menu::userClick. popupMenu below is synchronous: run the popup and call
//   userClick on the chosen item before returning.
// - Activation: WindowSystem::activate when one of the program's windows
//   becomes active, applicationActivated/Deactivated when the application
//   gains or loses the focus.
// - Painting: the model paints a window itself when it appears; call
//   Form::userPaint / PictureBox::userPaint only for later exposures. Draw
//   Surface::persistentImage() and then overlayImage(), then clearDirty().
// - Time: call WindowSystem::advance with the elapsed milliseconds, and
//   WindowSystem::collectUnloaded when idle.
#pragma once

#include <optional>

#include "platform/model/text_edit.h"
#include "platform/services/image.h"


namespace kv {

class Form;
class Control;
class Menu;
class Surface;
class TextBox;

// A popup menu request, recorded for tests and shown by the presenter.
struct PopupRequest {
  Form* form = nullptr;
  Menu* menu = nullptr;
  // The point in pixels of the window's client area; where the request named
  // none (atPointer), the window's current drawing point, and the presenter
  // opens the menu at the mouse pointer instead, as a menu asked for without
  // a place opens on the desktop.
  int xPixels = 0, yPixels = 0;
  bool atPointer = false;
};

class IWindowObserver {
 public:
  virtual ~IWindowObserver() = default;

  // A window object came into being or was destroyed for good.
  virtual void formCreated(Form&) {}
  virtual void formDestroyed(Form&) {}
  // Loaded (its controls exist) or unloaded (its native window can go).
  virtual void formLoaded(Form&) {}
  virtual void formUnloaded(Form&) {}
  // Caption, geometry, colours, font, border, state, pointer or icon changed.
  virtual void formChanged(Form&) {}
  virtual void formShown(Form&) {}
  virtual void formHidden(Form&) {}
  // Stacking order changed; WindowSystem::zOrder() gives the new order.
  virtual void zOrderChanged() {}
  // The program's active window changed (nullptr: none of ours).
  virtual void activeFormChanged(Form*) {}

  virtual void controlCreated(Control&) {}
  virtual void controlChanged(Control&) {}
  virtual void controlDestroyed(Control&) {}
  // Keyboard focus moved to this control (nullptr: to the window itself).
  virtual void focusChanged(Form&, Control*) {}

  // The persistent image or the overlay of a surface changed.
  virtual void surfaceChanged(Surface&) {}

  // A menu's caption, state or subtree changed.
  virtual void menuChanged(Menu&) {}
  // Form::PopupMenu asked for a popup. A real presenter runs it modally and
  // calls Menu::userClick on the chosen item before returning.
  virtual void popupMenu(const PopupRequest&) {}

  // The row of a multi-line text box that a position shows on, where the
  // box wraps its lines at its width (Home and End go to its ends). None:
  // the box is not laid out on the screen, and its line stands for the row.
  virtual std::optional<TextEdit::Row> textRow(const TextBox&, long) { return std::nullopt; }

  // The window's client area as the screen shows it, with the real
  // controls (Form::WindowImage). A null image: the model composes one.
  virtual Image renderWindow(const Form&) { return Image(); }
};

}  // namespace kv
