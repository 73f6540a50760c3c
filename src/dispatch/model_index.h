#pragma once

#include "dotherside.h"

namespace dispatch {

// Owns a copy of a bridge model index (or a new invalid one).
class ModelIndex {
 public:
  ModelIndex();  // an invalid index
  static ModelIndex copyOf(const DosQModelIndex* handle);
  // Takes over an index the bridge made for us.
  static ModelIndex adopt(DosQModelIndex* handle) { return ModelIndex(handle); }

  ModelIndex(ModelIndex&& other) noexcept;
  ModelIndex& operator=(ModelIndex&& other) noexcept;
  ModelIndex(const ModelIndex&) = delete;
  ModelIndex& operator=(const ModelIndex&) = delete;
  ~ModelIndex();

  DosQModelIndex* vptr() const { return vptr_; }
  int row() const;
  int column() const;
  bool isValid() const;

 private:
  explicit ModelIndex(DosQModelIndex* handle) : vptr_(handle) {}

  DosQModelIndex* vptr_ = nullptr;
};

}  // namespace dispatch
