/*
 * Wraps a bridge model index in a move-only owner: a handle is created or copied here, passed on
 * by moves, and deleted by whichever wrapper holds it last.
 */
#include "dispatch/model_index.h"

#include "dispatch/dos_api.h"

namespace dispatch {

ModelIndex::ModelIndex() : vptr_(dosApi().dos_qmodelindex_create()) {}

ModelIndex ModelIndex::copyOf(const DosQModelIndex* handle) {
  return ModelIndex(
      dosApi().dos_qmodelindex_create_qmodelindex(const_cast<DosQModelIndex*>(handle)));
}

ModelIndex::ModelIndex(ModelIndex&& other) noexcept : vptr_(other.vptr_) {
  // Emptied so that only the new wrapper deletes the handle.
  other.vptr_ = nullptr;
}

ModelIndex& ModelIndex::operator=(ModelIndex&& other) noexcept {
  // Without this test, a self-move would delete the handle and then lose it.
  if (this != &other) {
    if (vptr_ != nullptr) dosApi().dos_qmodelindex_delete(vptr_);
    vptr_ = other.vptr_;
    other.vptr_ = nullptr;
  }
  return *this;
}

ModelIndex::~ModelIndex() {
  if (vptr_ != nullptr) dosApi().dos_qmodelindex_delete(vptr_);
}

int ModelIndex::row() const {
  return dosApi().dos_qmodelindex_row(vptr_);
}

int ModelIndex::column() const {
  return dosApi().dos_qmodelindex_column(vptr_);
}

bool ModelIndex::isValid() const {
  return dosApi().dos_qmodelindex_isValid(vptr_);
}

}  // namespace dispatch
