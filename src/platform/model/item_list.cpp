/*
 * Keeps an ordered list of strings and finds a text's lowest index without scanning the entries
 * each time. Equal texts share one counted Chain, which links their entries by key, a position
 * offset by base_. Changes at either end keep the links current; others clear linked_, and the
 * next find rebuilds them.
 */
#include "platform/model/item_list.h"

namespace kv {

ItemList::Chain* ItemList::intern(const std::string& text) {
  auto [it, added] = texts_.try_emplace(text);
  // Lets release find the map entry from the chain alone.
  if (added) it->second.text = &it->first;
  return &it->second;
}

void ItemList::release(Chain* chain) {
  if (--chain->count > 0) return;
  texts_.erase(texts_.find(*chain->text));
}

void ItemList::insert(int index, const std::string& text) {
  Chain* c = intern(text);
  const std::size_t at = static_cast<std::size_t>(index);
  if (at == 0) {
    entries_.push_front({c, 0, kNone, kNone});
    // Existing entries keep their keys: with base_ going from 0 to -1, the old first entry keeps
    // key 0 and is now at index 0 - (-1) = 1.
    --base_;
    if (linked_) {
      Entry& e = entries_.front();
      e.next = c->first;
      if (c->first != kNone)
        this->at(c->first).prev = base_;
      else
        c->last = base_;
      c->first = base_;
    }
  } else if (at == entries_.size()) {
    entries_.push_back({c, 0, kNone, kNone});
    if (linked_) {
      const std::int64_t key = base_ + static_cast<std::int64_t>(entries_.size()) - 1;
      Entry& e = entries_.back();
      e.prev = c->last;
      if (c->last != kNone)
        this->at(c->last).next = key;
      else
        c->first = key;
      c->last = key;
    }
  } else {
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), {c, 0, kNone, kNone});
    // Entries behind the new one shift, so stored keys no longer match.
    linked_ = false;
  }
  ++c->count;
}

void ItemList::erase(int index) {
  const std::size_t at = static_cast<std::size_t>(index);
  Chain* c = entries_[at].chain;
  if (linked_ && at == 0) {
    const Entry& e = entries_.front();
    c->first = e.next;
    if (e.next != kNone)
      this->at(e.next).prev = kNone;
    else
      c->last = kNone;
    entries_.pop_front();
    ++base_;
  } else if (linked_ && at + 1 == entries_.size()) {
    const Entry& e = entries_.back();
    c->last = e.prev;
    if (e.prev != kNone)
      this->at(e.prev).next = kNone;
    else
      c->first = kNone;
    entries_.pop_back();
  } else {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    linked_ = false;
  }
  // Comes last, since the unlinking above still writes to the chain, which this may destroy.
  release(c);
}

void ItemList::setText(int index, const std::string& text) {
  Entry& e = entries_[static_cast<std::size_t>(index)];
  if (*e.chain->text == text) return;
  Chain* c = intern(text);
  ++c->count;
  release(e.chain);
  e.chain = c;
  linked_ = false;
}

void ItemList::clear() {
  entries_.clear();
  texts_.clear();
  base_ = 0;
  linked_ = true;
}

void ItemList::linkAll() {
  // Old ends must go first, or the loop would append to stale keys.
  for (auto& [text, c] : texts_) c.first = c.last = kNone;
  std::int64_t key = base_;
  for (Entry& e : entries_) {
    Chain* c = e.chain;
    e.prev = c->last;
    e.next = kNone;
    if (c->last != kNone)
      at(c->last).next = key;
    else
      c->first = key;
    c->last = key;
    ++key;
  }
  linked_ = true;
}

int ItemList::find(const std::string& text) {
  if (!linked_) linkAll();
  const auto it = texts_.find(text);
  // A text that is absent gives -1.
  if (it == texts_.end() || it->second.first == kNone) return -1;
  return static_cast<int>(it->second.first - base_);
}

}  // namespace kv
