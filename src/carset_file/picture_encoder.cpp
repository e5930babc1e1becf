/*
 * Runs one compression job at a time, handed to a worker thread and back through fields guarded by
 * one mutex. Start posts the job, Run encodes it, and Wait blocks for the length and clears the
 * flags for the next. Without a worker, Start does the encoding itself and Wait returns at once.
 */
#include "carset_file/picture_encoder.h"

#include <system_error>

#include "document/carset_rle8.h"
#include "graphics/rle16.h"

PictureEncoder::PictureEncoder(bool ownThread) {
  if (!ownThread) return;
  try {
    worker_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread to be had: Start encodes at once.
  }
}

PictureEncoder::~PictureEncoder() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // A job being encoded is still finished before the join; one not yet begun is dropped.
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

size_t PictureEncoder::Encode(const Job& job) {
  return job.eightBit ? Rle8EncodeInto(job.pixels, job.rawSize, job.out)
                      : Rle16EncodeInto(job.pixels, job.rawSize / 3, job.out);
}

void PictureEncoder::Start(const uint8_t* pixels, size_t rawSize, bool eightBit, uint8_t* out) {
  const Job job{pixels, rawSize, eightBit, out};
  if (!worker_.joinable()) {
    result_ = Encode(job);
    pending_ = done_ = true;
    return;
  }
  {
    std::lock_guard<std::mutex> hold(mutex_);
    job_ = job;
    pending_ = true;
    done_ = false;
  }
  changed_.notify_all();
}

size_t PictureEncoder::Wait() {
  std::unique_lock<std::mutex> hold(mutex_);
  changed_.wait(hold, [this] { return done_ || !pending_; });
  pending_ = done_ = false;
  return result_;
}

void PictureEncoder::Run() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    // done_ stays set until Wait, which keeps the worker from encoding the same job twice.
    changed_.wait(hold, [this] { return stopping_ || (pending_ && !done_); });
    if (stopping_) return;
    const Job job = job_;
    hold.unlock();
    const size_t length = Encode(job);
    hold.lock();
    result_ = length;
    done_ = true;
    changed_.notify_all();
  }
}
