#pragma once
// One picture's compression for a car-set block, done on a thread of its own so that the save
// fetches the next picture (reading and decoding the game's or the user's files) meanwhile. The
// stream is the one the encoder would give on the caller's thread: the same function makes it.
// When no thread can be had, each picture is encoded on the caller's thread as it is started.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class PictureEncoder {
 public:
  // `ownThread` false: every job runs on the caller's thread, in Start.
  explicit PictureEncoder(bool ownThread = true);
  ~PictureEncoder();
  PictureEncoder(const PictureEncoder&) = delete;
  PictureEncoder& operator=(const PictureEncoder&) = delete;

  // Starts compressing `rawSize` bytes of `pixels` (an 8-bit picture with the Rle8 codec, a
  // 24-bit one with the Rle16 codec) into `out`, which must have room for the longest stream.
  // `pixels` and `out` stay untouched by the caller until Wait. One job at a time.
  void Start(const uint8_t* pixels, size_t rawSize, bool eightBit, uint8_t* out);
  // The started job's stream length, once it is done.
  size_t Wait();

 private:
  struct Job {
    const uint8_t* pixels = nullptr;
    size_t rawSize = 0;
    bool eightBit = false;
    uint8_t* out = nullptr;
  };
  static size_t Encode(const Job& job);
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  Job job_;
  size_t result_ = 0;
  bool pending_ = false;  // a job started and not yet taken by Wait
  bool done_ = false;     // that job's result is in result_
  bool stopping_ = false;
  std::thread worker_;    // not joinable: every job runs on the caller's thread
};
