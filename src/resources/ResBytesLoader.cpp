/*
 * Gets a file's bytes, shared through the pool, from the update server or from local storage. Init
 * starts Run, which picks Download or ReadLocal by the isDownload flag; either leaves its outcome
 * in bytes_ and the success flag, and Run then reports it through OnFinish. Disposal can happen
 * during a wait, so the steps check for it after each one.
 */
#include "resources/ResBytesLoader.h"

#include <exception>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/url_reader.h"
#include "resources/ResLoaderPool.h"
#include "resources/ResourceModule.h"
#include "resources/UpgradeAddress.h"

namespace Runtime {

std::shared_ptr<ResBytesLoader> ResBytesLoader::Load(const std::string& url, ResLoaderDelegate callback,
                                                     LoaderMode loaderMode, bool isDownload) {
  return ResLoaderPool::Instance().CreateLoader<ResBytesLoader>(url, std::move(callback), loaderMode,
                                                                isDownload);
}

// Goes past the pool: no loader is made, shared or counted.
std::optional<Bytes> ResBytesLoader::LoadSync(const std::string& url) {
  auto bytes = ResourceModule::ReadAllBytes(url);
  if (!bytes) engine::Log::Error("AssetBundleLoader::LoadSync not found file. " + url);
  return bytes;
}

void ResBytesLoader::Init(const std::string& url, LoaderMode, bool download) {
  ResLoader::Init(url);
  loaderMode = LoaderMode::Async;
  isDownload = download;
  StartRoutine(Run(Self<ResBytesLoader>()));
}

// Each read moves the mark forward: with 300 and then 500 bytes received in total, two reads give
// 300 and 200. Two readers of one loader would therefore split the count between them.
std::uint64_t ResBytesLoader::DownloadedByteDelta() {
  if (!isDownload || !www) return 0;
  auto received = static_cast<std::uint64_t>(www->downloadedBytes());
  auto delta = received - prevDownloadBytes;
  prevDownloadBytes = received;
  return delta;
}

void ResBytesLoader::OnDispose() {
  www.reset();  // stops a request that still runs
  bytes_.reset();
  ResLoader::OnDispose();
}

engine::Routine ResBytesLoader::Run(std::shared_ptr<ResBytesLoader> self) {
  if (self->isDownload) {
    co_await self->Download();
  } else {
    co_await self->ReadLocal();
  }
  // A disposal during the wait turns the load into a failure without bytes, but OnFinish still
  // runs so that pollers stop.
  if (self->IsDisposed()) {
    self->bytes_.reset();
    self->SetSuccess(false);
  }
  self->OnFinish(ResultObject(self->bytes_));
}

engine::Task<> ResBytesLoader::Download() {
  auto url = JoinUrl(UpgradeBaseUrl(), ResourceModule::GetUpgradeFullPath(Url()));
  try {
    www = engine::WebRequest::Get(url);
  } catch (const std::exception& error) {  // no usable upgrade address
    SetError(std::string(error.what()));
    co_return;
  }
  www->setMaxBodyBytes(engine::UrlReader::kMaxBytes);  // as large as a local copy may be
  co_await www->Send();
  // OnDispose has emptied www by then, so this check must come before the response is read.
  if (IsDisposed()) co_return;
  if (www->result() == engine::WebRequest::Result::ConnectionError) {
    SetError(www->error());
  } else if (www->responseCode() == 200) {
    Downloaded(www->text());
  } else {
    // For a response such as 404 the error text ends in " Code: 404".
    SetError(www->error() + " Code: " + std::to_string(www->responseCode()));
  }
}

void ResBytesLoader::Downloaded(const std::string& data) {
  bytes_ = std::make_shared<const Runtime::Bytes>(data.begin(), data.end());
  // An empty body counts as a failure although bytes_ is not null, and it is not stored.
  SetSuccess(!data.empty());
  if (data.empty()) return;
  try {
    // Through a temporary file and a rename: a cut-short write never leaves a bundle that the
    // next run would read as whole.
    engine::WriteFileAtomically(ResourceModule::GetDownloadStoragePath(Url()), data);
  } catch (const std::exception& error) {
    // The bytes serve this run; the next one fetches them again.
    engine::Log::Error("ResBytesLoader: cannot store " + Url() + ": " + error.what());
  }
}

engine::Task<> ResBytesLoader::ReadLocal() {
  engine::UrlReader reader(ResourceModule::GetResourceFullPath(Url()));
  co_await reader;
  // Either way bytes_ stays null and the success flag stays false.
  if (IsDisposed() || !reader.error().empty()) co_return;
  bytes_ = std::make_shared<const Runtime::Bytes>(reader.data().begin(), reader.data().end());
  SetSuccess(!bytes_->empty());
}

}  // namespace Runtime
