#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "download/DownloadItem.h"
#include "download/FileDownloader.h"

namespace Runtime {

// Runs a list of downloads a fixed number at a time, keeps byte totals for a progress bar, and
// reports the first failure or the overall success. Serves one run: constructed with its items,
// started once, and emptied when the run ends. Main thread only.
//
// The first failure ends the run: the other downloads are aborted and each of them then reports
// "Request Aborted!" through OnFailed as well, so a caller acts on the first report. Partial
// files stay on disk and a later run resumes them. Destroying the object stops its downloads
// without reports; a callback may destroy it.
class FileDownloadParallel {
 public:
  // The body bytes that the run's downloads together hold between the network and the disk; each
  // running download gets its share (the budget over the parallel count).
  static constexpr std::size_t kBufferBudget = 16 * 1024 * 1024;

  using ItemMap = std::map<std::string, DownloadItem>;
  using SuccessCallback = std::function<void(std::int32_t total)>;
  using FailCallback = std::function<void(const std::string& url, const std::string& error)>;
  using ProgressCallback =
      std::function<void(std::int32_t downloaded, std::int32_t total, const ItemMap& downloading)>;

  FileDownloadParallel(std::vector<DownloadItem> items, SuccessCallback onSuccessed, FailCallback onFailed,
                       ProgressCallback onProgress);

  // Sets the web client's per-server connection limit to `parallelCount` and starts that many
  // downloads (fewer when there are fewer items). Throws std::invalid_argument for an item whose
  // address is not absolute.
  void StartDownload(int parallelCount);
  void StopAllDownloader();

  const std::vector<DownloadItem>& items() const { return items_; }
  const ItemMap& filesToDownload() const { return filesToDownload_; }
  const ItemMap& filesDownloading() const { return filesDownloading_; }
  const ItemMap& filesDownloaded() const { return filesDownloaded_; }
  const std::map<std::string, std::unique_ptr<FileDownloader>>& workingDownloader() const {
    return workingDownloader_;
  }
  std::int32_t totalLength() const { return totalLength_; }
  std::int32_t downloadedLength() const { return downloadedLength_; }

 private:
  void StartOne();
  void OnDownloaderProgress(const std::string& url, std::int32_t downloaded, std::int32_t length);
  void OnDownloaderFinished(FileDownloader* downloader, const std::string& url, const std::string& error);
  void CountFullAnswer(const std::string& url);
  void Clear();

  std::vector<DownloadItem> items_;
  ItemMap filesToDownload_;
  std::deque<std::string> order_;  // addresses of filesToDownload_ in the order of the caller's list
  ItemMap filesDownloading_;
  ItemMap filesDownloaded_;
  std::map<std::string, std::unique_ptr<FileDownloader>> workingDownloader_;
  // Stopped downloaders, kept until they report their abort.
  std::vector<std::unique_ptr<FileDownloader>> stopping_;
  // Bytes that were on disk when an item started, left out of totalLength_.
  std::map<std::string, std::int32_t> resumedBytes_;
  std::size_t bufferShare_ = kBufferBudget;
  std::int32_t totalLength_ = 0;
  std::int32_t downloadedLength_ = 0;
  SuccessCallback OnSuccessed;
  FailCallback OnFailed;
  ProgressCallback OnProgress;
};

}  // namespace Runtime
