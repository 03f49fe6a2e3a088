#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/routine.h"
#include "engine/web_request.h"
#include "resources/Bytes.h"
#include "resources/ResLoader.h"

namespace Runtime {

// A file's bytes: the downloaded or the shipped copy through the engine's URL reader, or, for a
// file the version manifest names as changed, fetched from the update server and stored as the
// downloaded copy. Its result is the bytes.
class ResBytesLoader : public ResLoader {
 public:
  // The pool's shared loader for `url`; a cached one keeps the isDownload it was made with.
  static std::shared_ptr<ResBytesLoader> Load(const std::string& url, ResLoaderDelegate callback,
                                              LoaderMode loaderMode, bool isDownload);
  // The chosen copy's bytes read at once; absent (logged) when there is no file.
  static std::optional<Runtime::Bytes> LoadSync(const std::string& url);

  // Always asynchronous, whatever mode is asked for.
  void Init(const std::string& url, LoaderMode mode, bool isDownload);

  // The content, or null.
  const std::shared_ptr<const Runtime::Bytes>& Bytes() const { return bytes_; }
  // In the download branch, the bytes received since the last read of this; otherwise 0.
  std::uint64_t DownloadedByteDelta();

 protected:
  void OnDispose() override;

 private:
  static engine::Routine Run(std::shared_ptr<ResBytesLoader> self);
  engine::Task<> Download();
  engine::Task<> ReadLocal();
  void Downloaded(const std::string& data);

  std::optional<engine::WebRequest> www;
  bool isDownload = false;
  std::uint64_t prevDownloadBytes = 0;
  std::shared_ptr<const Runtime::Bytes> bytes_;
};

}  // namespace Runtime
