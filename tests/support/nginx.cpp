#include "support/nginx.h"

#include <chrono>
#include <thread>

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "support/ports.h"

namespace testsupport {
namespace {

pid_t Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    execvp(args[0], args.data());
    _exit(127);
  }
  if (pid < 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct X509Deleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};

std::unique_ptr<X509, X509Deleter> LoadCertificate(const std::filesystem::path& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
  if (!file) throw std::runtime_error("no certificate at " + path.string());
  std::unique_ptr<X509, X509Deleter> certificate(PEM_read_X509(file.get(), nullptr, nullptr, nullptr));
  if (!certificate) throw std::runtime_error("unreadable certificate " + path.string());
  return certificate;
}

}  // namespace

int RunCommand(const std::vector<std::string>& argv) { return Wait(Spawn(argv)); }

Nginx::Nginx(std::filesystem::path root, bool tls, std::string extraServerConfig)
    : root_(std::move(root)), tls_(tls), extraServerConfig_(std::move(extraServerConfig)), port_(FreePort()) {
  std::filesystem::create_directories(dir_ / "temp");
  if (tls_) MakeCertificate();
  WriteConfig();
  pid_ = Spawn({"/usr/sbin/nginx", "-p", dir_.path().string(), "-c", (dir_ / "nginx.conf").string(), "-e",
                (dir_ / "error.log").string()});
  if (!WaitForPort(port_, 10)) {
    kill(pid_, SIGKILL);
    Wait(pid_);
    throw std::runtime_error("nginx did not start: " + ErrorLog());
  }
}

Nginx::~Nginx() {
  kill(pid_, SIGTERM);
  Wait(pid_);
}

void Nginx::MakeCertificate() const {
  int status = RunCommand({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                           "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout",
                           (dir_ / "key.pem").string(), "-out", certificatePath().string(), "-batch"});
  if (status != 0) throw std::runtime_error("openssl could not make a certificate");
}

void Nginx::WriteConfig() const {
  std::string dir = dir_.path().string();
  std::string temp = (dir_ / "temp").string();
  std::string listen = "listen 127.0.0.1:" + std::to_string(port_) + (tls_ ? " ssl" : "") + ";\n";
  std::string tls = tls_ ? "    ssl_certificate " + certificatePath().string() + ";\n" +
                               "    ssl_certificate_key " + (dir_ / "key.pem").string() + ";\n"
                         : "";
  std::string config =
      std::string(geteuid() == 0 ? "user root;\n" : "") + "daemon off;\nworker_processes 1;\npid " + dir +
      "/nginx.pid;\nerror_log " + dir + "/error.log info;\nevents { worker_connections 512; }\nhttp {\n" +
      "  access_log " + dir + "/access.log;\n  client_body_temp_path " + temp + "/body;\n  proxy_temp_path " +
      temp + "/proxy;\n  fastcgi_temp_path " + temp + "/fastcgi;\n  uwsgi_temp_path " + temp +
      "/uwsgi;\n  scgi_temp_path " + temp + "/scgi;\n  default_type application/octet-stream;\n" +
      "  sendfile on;\n  keepalive_requests 100000;\n  server {\n    " + listen + tls + "    root " +
      std::filesystem::absolute(root_).string() + ";\n    location / { }\n    " + extraServerConfig_ +
      "\n  }\n}\n";
  WriteFile(dir_ / "nginx.conf", config);
}

std::string Nginx::Url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::string Nginx::ErrorLog() const {
  return std::filesystem::exists(dir_ / "error.log") ? ReadFile(dir_ / "error.log") : "";
}

std::string Nginx::AccessLog() const {
  auto read = [this] {
    return std::filesystem::exists(dir_ / "access.log") ? ReadFile(dir_ / "access.log") : "";
  };
  // nginx writes a request's line after sending its response, so a client may be done first: the
  // log is read once it has stopped growing for a moment.
  std::string log = read();
  for (int i = 0; i < 40; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::string again = read();
    if (again == log && i >= 1) break;
    log = std::move(again);
  }
  return log;
}

std::vector<std::uint8_t> Nginx::certificateDer() const {
  auto certificate = LoadCertificate(certificatePath());
  unsigned char* der = nullptr;
  int length = i2d_X509(certificate.get(), &der);
  std::vector<std::uint8_t> bytes(der, der + std::max(length, 0));
  OPENSSL_free(der);
  return bytes;
}

std::string Nginx::publicKeyHex() const {
  auto certificate = LoadCertificate(certificatePath());
  const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(certificate.get());
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  for (int i = 0; i < key->length; ++i) {
    hex += digits[key->data[i] >> 4];
    hex += digits[key->data[i] & 15];
  }
  return hex;
}

}  // namespace testsupport
