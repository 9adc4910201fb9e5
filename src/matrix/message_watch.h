// Counts the messages shown while it lives. The cell evaluation reports some
// failures (an overflow inside a bracket, say) only by a message and a value
// of 0; a run that saw such a message must not solve with that 0. A note of
// the program's own state (a store that could not be read) is no such
// failure and is not counted.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "common/held_notes.h"
#include "common/program.h"
#include "platform/services/services.h"

namespace kv {

class MessageWatch {
 public:
  explicit MessageWatch(Program& program)
      : program_(program), services_(program.services()), notesBefore_(NotesSaid(program)) {
    auto counting = std::make_unique<Counting>(std::move(services_.messageBox));
    counting_ = counting.get();
    services_.messageBox = std::move(counting);
  }
  ~MessageWatch() { services_.messageBox = std::move(counting_->inner); }
  MessageWatch(const MessageWatch&) = delete;
  MessageWatch& operator=(const MessageWatch&) = delete;

  long count() const { return counting_->count - (NotesSaid(program_) - notesBefore_); }

 private:
  struct Counting : IMessageBox {
    explicit Counting(std::unique_ptr<IMessageBox> i) : inner(std::move(i)) {}
    int MsgBox(const std::string& prompt, int style, const std::string& title) override {
      ++count;
      return inner->MsgBox(prompt, style, title);
    }
    std::unique_ptr<IMessageBox> inner;
    long count = 0;
  };
  Program& program_;
  Services& services_;
  long notesBefore_;
  Counting* counting_;
};

}  // namespace kv
