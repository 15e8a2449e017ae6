// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lock-free ring of bytes for one producer thread and one consumer thread (the audio callback
// on one side, a disk thread on the other). Allocates only when constructed.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

class RingBuffer {
 public:
  // The memory is not cleared: a large ring costs only the pages it has used so far.
  explicit RingBuffer(size_t capacity)
      : data_(new (std::nothrow) char[capacity]), capacity_(data_ ? capacity : 0) {}

  // Touches every page at once: the producer then never takes a page fault in the ring, and its
  // memory no longer grows as the positions first go round (a capture ring is gone round within
  // seconds of its start anyway).
  void touchAll() {
    if (data_) std::memset(data_.get(), 0, capacity_);
  }

  bool valid() const { return capacity_ > 0; }  // false when the memory could not be had
  size_t capacity() const { return capacity_; }
  size_t readable() const { return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed); }
  size_t writable() const {
    return capacity_ - (write_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
  }

  // Producer side: copies up to n bytes in, returns how many fitted.
  size_t write(const void* src, size_t n) {
    const size_t w = write_.load(std::memory_order_relaxed);
    n = std::min(n, capacity_ - (w - read_.load(std::memory_order_acquire)));
    copyIn(w, static_cast<const char*>(src), n);
    write_.store(w + n, std::memory_order_release);
    return n;
  }

  // Consumer side: copies up to n bytes out, returns how many there were.
  size_t read(void* dst, size_t n) {
    const size_t r = read_.load(std::memory_order_relaxed);
    n = std::min(n, write_.load(std::memory_order_acquire) - r);
    copyOut(r, static_cast<char*>(dst), n);
    read_.store(r + n, std::memory_order_release);
    return n;
  }

 private:
  void copyIn(size_t at, const char* src, size_t n) {
    const size_t pos = at % capacity_;
    const size_t first = std::min(n, capacity_ - pos);
    std::memcpy(data_.get() + pos, src, first);
    std::memcpy(data_.get(), src + first, n - first);
  }
  void copyOut(size_t at, char* dst, size_t n) const {
    const size_t pos = at % capacity_;
    const size_t first = std::min(n, capacity_ - pos);
    std::memcpy(dst, data_.get() + pos, first);
    std::memcpy(dst + first, data_.get(), n - first);
  }

  std::unique_ptr<char[]> data_;
  size_t capacity_;
  std::atomic<size_t> write_{0};  // total bytes ever written
  std::atomic<size_t> read_{0};   // total bytes ever read
};
