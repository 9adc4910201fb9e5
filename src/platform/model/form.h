// A window of the model. Subclasses create their controls in their
// constructor and fill them in Form_Load, which runs on first reference.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/model/control.h"

namespace kv {

class WindowSystem;

class Form {
 public:
  Form(WindowSystem& windows, std::string className);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  WindowSystem& windows() const { return windows_; }
  Services& services() const;
  const std::string& ClassName() const { return className_; }

  // Loads the window (Form_Load runs once) unless it is loaded already.
  void Load();
  bool IsLoaded() const { return loaded_; }

  // The named control; referring to it loads the window first.
  template <class T>
  T& control(const std::string& name, int index = -1) {
    Load();
    return dynamic_cast<T&>(controlRef(name, index));
  }
  Control* findControl(const std::string& name, int index = -1) const;

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  bool Visible() const { return visible_; }
  void setVisible(bool visible);
  void Show();
  void Hide();

 protected:
  // Creates a control owned by this window (call from the constructor).
  template <class T, class... Args>
  T& add(const std::string& name, int index = -1, Args&&... args) {
    auto c = std::make_unique<T>(*this, name, index, std::forward<Args>(args)...);
    T& ref = *c;
    controls_.push_back(std::move(c));
    return ref;
  }
  virtual void Form_Load() {}

 private:
  Control& controlRef(const std::string& name, int index);

  WindowSystem& windows_;
  std::string className_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::string caption_;
  bool loaded_ = false;
  bool visible_ = false;
};

}  // namespace kv
