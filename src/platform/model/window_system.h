// The registry of window classes and their default instances. A window's
// default instance is created and loaded on first reference; further
// instances ("agent" instances) are created on demand.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/services.h"

namespace kv {

class Form;

class WindowSystem {
 public:
  using Factory = std::function<std::unique_ptr<Form>(WindowSystem&)>;

  explicit WindowSystem(Services& services);
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  Services& services() { return services_; }

  // Makes a window class known by its name (for example "form4").
  void registerClass(const std::string& className, Factory factory);
  bool isRegistered(const std::string& className) const;

  // The default instance, created and loaded (Form_Load runs, hidden) on first reference.
  Form& form(const std::string& className);
  template <class T>
  T& form(const std::string& className) { return dynamic_cast<T&>(form(className)); }

  // The default instance when it exists and is loaded, else nullptr; never loads.
  Form* loadedForm(const std::string& className);

  // A new, not yet loaded instance (loaded on first member reference).
  std::unique_ptr<Form> createInstance(const std::string& className);

  // Every default instance that currently exists, in creation order.
  std::vector<Form*> forms();

  // Called by Form when a default instance unloads, so the next reference creates it anew.
  void forgetDefaultInstance(Form* form);

 private:
  Services& services_;
  std::map<std::string, Factory> factories_;
  std::vector<std::pair<std::string, std::unique_ptr<Form>>> defaults_;
};

}  // namespace kv
