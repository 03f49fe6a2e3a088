/*
 * Loads an RSA private key from a PEM file and signs payloads with it through OpenSSL's EVP
 * interface. ReadSigningKey settles the key's size and type, which SignPayload relies on without
 * checking again.
 */
#include "app/commands/script_signer.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace app {

Runtime::RsaKey ReadSigningKey(const std::filesystem::path& pem) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(pem.c_str(), "rb"), std::fclose);
  if (!file) throw std::invalid_argument("cannot be opened");
  // No pass phrase: a key that asks for one is refused rather than prompting.
  Runtime::RsaKey key(PEM_read_PrivateKey(
      file.get(), nullptr, [](char*, int, int, void*) { return -1; }, nullptr));
  // A failed read leaves entries in the thread's OpenSSL error queue, where a later call's error
  // check could take them for its own.
  ERR_clear_error();
  if (!key) throw std::invalid_argument("holds no unencrypted PEM private key");
  Runtime::BlobFromRsaKey(*key);  // refuses what is not a 1024-bit RSA key, naming it
  return key;
}

std::string SignPayload(EVP_PKEY& key, std::string_view payload) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // Set by EVP_DigestSignInit and owned by `context`, so it must not be freed here.
  EVP_PKEY_CTX* rsa = nullptr;
  // The key gives the largest possible signature size, 128 bytes for 1024 bits; the call below
  // replaces `size` with the length written.
  std::string signature(static_cast<std::size_t>(EVP_PKEY_get_size(&key)), '\0');
  std::size_t size = signature.size();
  if (!context || EVP_DigestSignInit(context.get(), &rsa, EVP_sha1(), nullptr, &key) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(rsa, RSA_PKCS1_PADDING) <= 0 ||
      EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                     reinterpret_cast<const unsigned char*>(payload.data()), payload.size()) <= 0) {
    ERR_clear_error();
    throw std::runtime_error("the payload cannot be signed");
  }
  signature.resize(size);
  return signature;
}

}  // namespace app
