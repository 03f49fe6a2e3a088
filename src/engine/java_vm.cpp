#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <vector>

#include "engine/address_sanitizer.h"
#if CARDSHELL_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif
#include "engine/clean_pages.h"
#include "engine/java_host_jar.h"
#include "engine/java_jni.h"
#include "engine/java_object.h"

#ifndef CARDSHELL_JVM_LIBRARY
#define CARDSHELL_JVM_LIBRARY "libjvm.so"
#endif

namespace engine {
namespace java_detail {
namespace {

struct VmState {
  std::once_flag once;
  JavaVM* vm = nullptr;
  std::string failure;  // why the JVM could not start; it is not tried again
  Builtins builtins{};
};

VmState& State() {
  static auto* state = new VmState;  // never destroyed: Java threads may still call in at exit
  return *state;
}

// Detaches threads the bridge attached, when they end.
struct Attachment {
  bool attached = false;
  ~Attachment() {
    if (attached && State().vm) State().vm->DetachCurrentThread();
  }
};
thread_local Attachment attachment;

jclass GlobalClass(JNIEnv* env, const char* name) {
  jclass local = env->FindClass(name);
  ThrowIfPending(env);
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

jobject PrimitiveType(JNIEnv* env, jclass wrapper) {
  jfieldID type = env->GetStaticFieldID(wrapper, "TYPE", "Ljava/lang/Class;");
  ThrowIfPending(env);
  jobject local = env->GetStaticObjectField(wrapper, type);
  jobject global = env->NewGlobalRef(local);
  env->DeleteLocalRef(local);
  return global;
}

jmethodID Method(JNIEnv* env, jclass cls, const char* name, const char* signature, bool isStatic = false) {
  jmethodID id =
      isStatic ? env->GetStaticMethodID(cls, name, signature) : env->GetMethodID(cls, name, signature);
  ThrowIfPending(env);
  return id;
}

void LoadBuiltins(JNIEnv* env, Builtins& b) {
  b.object = GlobalClass(env, "java/lang/Object");
  b.objectToString = Method(env, b.object, "toString", "()Ljava/lang/String;");
  b.string = GlobalClass(env, "java/lang/String");
  b.integer = GlobalClass(env, "java/lang/Integer");
  b.boolean = GlobalClass(env, "java/lang/Boolean");
  b.longClass = GlobalClass(env, "java/lang/Long");
  b.floatClass = GlobalClass(env, "java/lang/Float");
  b.doubleClass = GlobalClass(env, "java/lang/Double");
  b.shortClass = GlobalClass(env, "java/lang/Short");
  b.byteClass = GlobalClass(env, "java/lang/Byte");
  b.runtimeException = GlobalClass(env, "java/lang/RuntimeException");
  b.illegalState = GlobalClass(env, "java/lang/IllegalStateException");
  b.reflection = GlobalClass(env, "com/cardshell/bridge/Reflection");
  b.handler = GlobalClass(env, "com/cardshell/bridge/NativeInvocationHandler");
  b.intType = PrimitiveType(env, b.integer);
  b.booleanType = PrimitiveType(env, b.boolean);
  b.longType = PrimitiveType(env, b.longClass);
  b.floatType = PrimitiveType(env, b.floatClass);
  b.doubleType = PrimitiveType(env, b.doubleClass);
  jclass cls = env->FindClass("java/lang/Class");
  b.classGetName = Method(env, cls, "getName", "()Ljava/lang/String;");
  env->DeleteLocalRef(cls);
  b.findMethod =
      Method(env, b.reflection, "findMethod",
             "(Ljava/lang/Class;Ljava/lang/String;[Ljava/lang/Class;Z)Ljava/lang/reflect/Method;", true);
  b.findField = Method(env, b.reflection, "findField",
                       "(Ljava/lang/Class;Ljava/lang/String;Z)Ljava/lang/reflect/Field;", true);
  b.returnTypeName =
      Method(env, b.reflection, "returnTypeName", "(Ljava/lang/reflect/Method;)Ljava/lang/String;", true);
  b.fieldTypeName =
      Method(env, b.reflection, "fieldTypeName", "(Ljava/lang/reflect/Field;)Ljava/lang/String;", true);
  b.createProxy = Method(env, b.handler, "create", "(Ljava/lang/String;J)Ljava/lang/Object;", true);
  b.integerValueOf = Method(env, b.integer, "valueOf", "(I)Ljava/lang/Integer;", true);
  b.intValue = Method(env, b.integer, "intValue", "()I");
  b.booleanValueOf = Method(env, b.boolean, "valueOf", "(Z)Ljava/lang/Boolean;", true);
  b.booleanValue = Method(env, b.boolean, "booleanValue", "()Z");
  b.longValueOf = Method(env, b.longClass, "valueOf", "(J)Ljava/lang/Long;", true);
  b.longValue = Method(env, b.longClass, "longValue", "()J");
  b.floatValueOf = Method(env, b.floatClass, "valueOf", "(F)Ljava/lang/Float;", true);
  b.floatValue = Method(env, b.floatClass, "floatValue", "()F");
  b.doubleValueOf = Method(env, b.doubleClass, "valueOf", "(D)Ljava/lang/Double;", true);
  b.doubleValue = Method(env, b.doubleClass, "doubleValue", "()D");
  b.shortValue = Method(env, b.shortClass, "shortValue", "()S");
  b.byteValue = Method(env, b.byteClass, "byteValue", "()B");
}

std::string JvmLibrary() {
  if (const char* path = std::getenv("CARDSHELL_JVM_LIBRARY"); path && *path) return path;
  return CARDSHELL_JVM_LIBRARY;
}

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

// The host layer is a thin bridge that runs little Java, so the VM is sized for the process's
// resident memory rather than for throughput (measured on a whole boot):
// - -Xrs leaves the process's signals (SIGINT, SIGTERM) to the host;
// - a 4 MiB heap with a 1 MiB young generation: the default starts at 1/64 of the machine's memory
//   and its eden is touched up to some 11 MiB before the first collection; the heap still grows on
//   demand up to the default maximum;
// - no class-data sharing archive: the JDK maps it at a random address and relocates it, so nearly
//   all of its 11.6 MiB is touched at start and stays resident, against some 5 MiB of metadata for
//   the classes loaded; an archive of just those classes is still 7.1 MiB resident, against 6 MiB
//   of metadata and C heap saved (the VM starts in 50 ms instead of 35);
// - the interpreter only: the bridge's Java is a few small methods per call, which no compiler pays
//   back; the JIT's compiler thread, its arenas, code cache and code of libjvm cost some 2.8 MiB
//   (a call takes about 1-2 microseconds more);
// - an interned-string table of 1024 buckets instead of 65536, which are touched at start (0.5 MiB
//   for a few thousand strings); it grows on demand;
// - no performance-data file in /tmp.
// `_JAVA_OPTIONS`, which the VM reads after these, overrides any of them.
constexpr const char* kVmOptions[] = {"-Xrs",
                                      "-XX:+UseSerialGC",
                                      "-Xms4m",
                                      "-Xmn1m",
                                      "-Xshare:off",
                                      "-Xint",
                                      "-XX:StringTableSize=1024",
                                      "-XX:-UsePerfData",
                                      "-Djava.awt.headless=true"};

// The JVM's library is opened here, on the bridge's first use, not linked: a command that never
// calls into Java never loads it (some 20 MB of code and its relocations). It stays open, global,
// for the rest of the process, as the JVM expects of its launcher.
CreateJavaVm OpenJvm(std::string& failure) {
  const std::string library = JvmLibrary();
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    failure = "the Java VM library cannot be loaded: " + std::string(::dlerror());
    return nullptr;
  }
  auto create = reinterpret_cast<CreateJavaVm>(::dlsym(handle, "JNI_CreateJavaVM"));
  if (!create) failure = "the Java VM library has no JNI_CreateJavaVM: " + library;
  return create;
}

// The leak checker's scan at exit stops every thread, and the VM's threads crash its tracer. So the
// scan runs once now, before the VM exists: it reports what leaked so far and turns the one at exit
// off (the VM keeps what it allocates until the process ends anyway).
void CheckLeaksBeforeTheVm() {
#if CARDSHELL_ADDRESS_SANITIZER
  __lsan_do_leak_check();
#endif
}

// Opening the VM's library reads its relocation tables and symbols, and the VM's start runs code and
// reads data of its libraries (and of the runtime image, "modules") that later calls mostly leave
// alone, yet they would stay in the process's resident set for the rest of its life. Those pages are
// the files' own, so they are let go once the library is open (2.5 MiB off the start's peak) and
// again once the VM runs (5 MiB off a boot's); what is still in use comes back from the page cache
// on its next touch. /proc names the files by their real paths.
void DropStartPages(CreateJavaVm create) {
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<void*>(create), &info) || !info.dli_fname) return;
  std::error_code error;
  const std::filesystem::path library =
      std::filesystem::weakly_canonical(info.dli_fname, error).parent_path();
  if (error) return;
  DropCleanFilePages([&](const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path();
    return folder == library || folder == library.parent_path();
  });
}

void Start(VmState& state) {
  std::string jar = HostJarPath();
  if (jar.empty() || !std::filesystem::exists(jar)) {
    state.failure = jar.empty() ? "the host-layer jar is missing: no share/cardshell/cardshell-host.jar "
                                  "above the executable, and CARDSHELL_HOST_JAR is not set"
                                : "the host-layer jar is missing: " + jar;
    return;
  }
  CheckLeaksBeforeTheVm();
  CreateJavaVm create = OpenJvm(state.failure);
  if (!create) return;
  DropStartPages(create);
  std::vector<std::string> texts = {"-Djava.class.path=" + jar};
  texts.insert(texts.end(), std::begin(kVmOptions), std::end(kVmOptions));
  std::vector<JavaVMOption> options;
  for (auto& text : texts) options.push_back({text.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_10;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  jint rc = create(&state.vm, reinterpret_cast<void**>(&env), &args);
  if (rc != JNI_OK) {
    state.vm = nullptr;
    state.failure = "the Java VM did not start (JNI error " + std::to_string(rc) + ")";
    return;
  }
  try {
    LoadBuiltins(env, state.builtins);
    RegisterProxyNatives(env);
    DropStartPages(create);
  } catch (const JavaException& e) {
    state.failure = std::string("the host-layer jar is unusable: ") + e.what();
  }
}

JNIEnv* Attached(JavaVM* vm) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10) == JNI_OK) return env;
  if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    throw JavaException("could not attach the thread to the Java VM");
  }
  attachment.attached = true;
  return env;
}

}  // namespace

JNIEnv* Env() {
  auto& state = State();
  std::call_once(state.once, [&] { Start(state); });
  if (!state.failure.empty()) throw JavaException(state.failure);
  return Attached(state.vm);
}

JNIEnv* EnvIfStarted() {
  auto& state = State();
  if (!state.vm || !state.failure.empty()) return nullptr;
  return Attached(state.vm);
}

const Builtins& GetBuiltins() { return State().builtins; }

void ThrowIfPending(JNIEnv* env) {
  if (!env->ExceptionCheck()) return;
  jthrowable error = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string text = "Java exception";
  // Before the builtins exist the failure is in finding them.
  if (jmethodID toString = GetBuiltins().objectToString) {
    auto described = static_cast<jstring>(env->CallObjectMethod(error, toString));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (described) {
      text = ToUtf8(env, described);
      env->DeleteLocalRef(described);
    }
  }
  env->DeleteLocalRef(error);
  throw JavaException(text);
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {
  if (!pushed_) ThrowIfPending(env);
}

LocalFrame::~LocalFrame() {
  if (pushed_) env_->PopLocalFrame(nullptr);
}

}  // namespace java_detail

void StartJava() { java_detail::Env(); }

}  // namespace engine
