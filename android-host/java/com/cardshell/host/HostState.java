package com.cardshell.host;

import java.lang.reflect.Proxy;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.ThreadFactory;

/**
 * What the desktop host layer knows: the values it answers with, the calls it received and the
 * listeners waiting for a result. Listener callbacks run on a thread of the host's own, as on a
 * phone, in the order they were triggered.
 */
public final class HostState {
  /**
   * The callback thread, started on the first delivery: most runs deliver nothing, and the executor
   * and its thread cost the embedding process some 50 classes and a stack.
   */
  private static final class Callbacks {
    static final ExecutorService EXECUTOR = Executors.newSingleThreadExecutor(new DaemonThreads());
  }

  // A class rather than a lambda: the first lambda the VM meets loads its whole lambda machinery.
  private static final class DaemonThreads implements ThreadFactory {
    @Override
    public Thread newThread(Runnable task) {
      Thread thread = new Thread(task, "host-callbacks");
      thread.setDaemon(true);
      return thread;
    }
  }

  private static final List<String> calls = new ArrayList<>();

  static String language = Locale.getDefault().toString();
  static String country = Locale.getDefault().getCountry();
  static String deviceIdentifier = "desktop-device-0001";
  static String notchHeight = "0";
  static String appLink = "";
  static boolean hasPreLogin = false;
  static Integer signInCode;
  static String signInData;
  static Integer purchaseCode;
  static String purchaseData;
  static Integer consumeCode;
  static String consumeData;
  static Path photoLibrary;

  private HostState() {}

  /** Records one call as {@code owner.method(args)}: texts quoted, listeners by interface name. */
  public static synchronized void record(String owner, String method, Object... args) {
    StringBuilder line = new StringBuilder(owner).append('.').append(method).append('(');
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) line.append(", ");
      line.append(describe(args[i]));
    }
    calls.add(line.append(')').toString());
  }

  static synchronized String calls() {
    return String.join("\n", calls);
  }

  static synchronized void clearCalls() {
    calls.clear();
  }

  /** Runs {@code callback} later on the host's callback thread. */
  public static void deliver(Runnable callback) {
    Callbacks.EXECUTOR.execute(callback);
  }

  static void awaitIdle() throws Exception {
    Future<?> marker = Callbacks.EXECUTOR.submit(() -> {});
    marker.get();
  }

  public static synchronized String language() {
    return language;
  }

  public static synchronized String country() {
    return country;
  }

  public static synchronized String deviceIdentifier() {
    return deviceIdentifier;
  }

  public static synchronized String notchHeight() {
    return notchHeight;
  }

  public static synchronized String appLink() {
    return appLink;
  }

  public static synchronized boolean hasPreLogin() {
    return hasPreLogin;
  }

  /** The configured sign-in answer as {code, data}, or null when Login gets no answer. */
  public static synchronized Object[] signInResult() {
    return signInCode == null ? null : new Object[] {signInCode, signInData};
  }

  public static synchronized Object[] purchaseResult() {
    return purchaseCode == null ? null : new Object[] {purchaseCode, purchaseData};
  }

  public static synchronized Object[] consumeResult() {
    return consumeCode == null ? null : new Object[] {consumeCode, consumeData};
  }

  /**
   * The picture a pick from the photo library gets at once: the newest of the library's folder;
   * null without a folder or a picture in it, when the user has yet to choose one.
   */
  public static PhotoLibrary.Picture newestPhoto() {
    Path folder;
    synchronized (HostState.class) {
      folder = photoLibrary;
    }
    if (folder == null) return null;
    return PhotoLibrary.newest(folder);
  }

  static synchronized void reset() {
    calls.clear();
    language = Locale.getDefault().toString();
    country = Locale.getDefault().getCountry();
    deviceIdentifier = "desktop-device-0001";
    notchHeight = "0";
    appLink = "";
    hasPreLogin = false;
    signInCode = null;
    signInData = null;
    purchaseCode = null;
    purchaseData = null;
    consumeCode = null;
    consumeData = null;
    photoLibrary = null;
  }

  private static String describe(Object arg) {
    if (arg == null) return "null";
    if (arg instanceof String) return "\"" + arg + "\"";
    if (arg instanceof Number || arg instanceof Boolean) return arg.toString();
    Class<?> cls = arg.getClass();
    if (Proxy.isProxyClass(cls) || cls.isSynthetic() || cls.isAnonymousClass()) {
      Class<?>[] interfaces = cls.getInterfaces();
      if (interfaces.length > 0) return interfaces[0].getSimpleName();
    }
    return arg.toString();
  }
}
