#pragma once
// A lock-free ring of bytes for one producer thread and one consumer thread (the audio callback
// on one side, a disk thread on the other). Allocates only when constructed.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

class RingBuffer {
 public:
  explicit RingBuffer(size_t capacity) : data_(capacity) {}

  size_t capacity() const { return data_.size(); }
  size_t readable() const { return write_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed); }
  size_t writable() const {
    return data_.size() - (write_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
  }

  // Producer side: copies up to n bytes in, returns how many fitted.
  size_t write(const void* src, size_t n) {
    const size_t w = write_.load(std::memory_order_relaxed);
    n = std::min(n, data_.size() - (w - read_.load(std::memory_order_acquire)));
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
    const size_t pos = at % data_.size();
    const size_t first = std::min(n, data_.size() - pos);
    std::memcpy(data_.data() + pos, src, first);
    std::memcpy(data_.data(), src + first, n - first);
  }
  void copyOut(size_t at, char* dst, size_t n) const {
    const size_t pos = at % data_.size();
    const size_t first = std::min(n, data_.size() - pos);
    std::memcpy(dst, data_.data() + pos, first);
    std::memcpy(dst + first, data_.data(), n - first);
  }

  std::vector<char> data_;
  std::atomic<size_t> write_{0};  // total bytes ever written
  std::atomic<size_t> read_{0};   // total bytes ever read
};
