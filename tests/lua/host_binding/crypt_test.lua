-- Runtime.CryptUtil and Runtime.Encrypt.AesHelper by their full names.
local AesHelper = Runtime.Encrypt.AesHelper
local key, iv = "0123456789abcdef0123456789abcdef", "fedcba9876543210"
local sealed = AesHelper.Encrypt("print('hi')\0tail", key, iv)
assert(sealed ~= "print('hi')\0tail")
expect_equal("print('hi')\0tail", AesHelper.Decrypt(sealed, key, iv))
expect_equal("print('hi')\0tail", AesHelper.DecryptToBytes(sealed, key, iv))
expect_error("key", function() AesHelper.Encrypt("x", "short", iv) end)
expect_error("bad argument #2 to 'Encrypt' (expected string, got no value)", function() AesHelper.Encrypt("x") end)

-- Data without the marker passes through; absent stays absent (and decodes to the empty text).
expect_equal("return 1", Runtime.CryptUtil.DeCryptToBytes("return 1"))
assert(Runtime.CryptUtil.DeCryptToBytes(nil) == nil)
expect_equal("", Runtime.CryptUtil.Decode(nil))
expect_equal("plain", Runtime.CryptUtil.Decode("plain"))
expect_error("", function() Runtime.CryptUtil.Decode("\18\162not base64!") end)

-- The signed form's checker: data shorter than a signature is refused with the reader's text.
expect_error("data length less than 128!", function() Runtime.SignatureTool.LoadAndVerify("short") end)
assert(Runtime.SignatureTool.LoadAndVerify(nil) == nil)
