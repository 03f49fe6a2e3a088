package com.cardshell.bridge;

import java.lang.ref.Cleaner;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * The handler behind every interface proxy the native side creates: interface methods go to the
 * native object known by {@code handle}; the methods of Object are answered here. When the proxy
 * is collected the native side is told to let go of its object.
 */
public final class NativeInvocationHandler implements InvocationHandler {
  /** Made with the first proxy: its thread is of no use to a process that never makes one. */
  private static final class Releases {
    static final Cleaner CLEANER = Cleaner.create();
  }

  /** Lets the native side go of its object; a class, as a lambda would load the VM's lambda machinery. */
  private static final class Release implements Runnable {
    private final long handle;

    Release(long handle) {
      this.handle = handle;
    }

    @Override
    public void run() {
      nativeRelease(handle);
    }
  }

  private static final Object[] NO_ARGS = new Object[0];

  private final long handle;
  private final String interfaceName;

  private NativeInvocationHandler(long handle, String interfaceName) {
    this.handle = handle;
    this.interfaceName = interfaceName;
  }

  public static Object create(String interfaceName, long handle) throws ClassNotFoundException {
    ClassLoader loader = NativeInvocationHandler.class.getClassLoader();
    Class<?> iface = Class.forName(interfaceName, false, loader);
    Object proxy =
        Proxy.newProxyInstance(loader, new Class<?>[] {iface}, new NativeInvocationHandler(handle, interfaceName));
    Releases.CLEANER.register(proxy, new Release(handle));
    return proxy;
  }

  @Override
  public Object invoke(Object proxy, Method method, Object[] args) {
    if (method.getDeclaringClass() == Object.class) {
      switch (method.getName()) {
        case "equals":
          return proxy == args[0];
        case "hashCode":
          return System.identityHashCode(proxy);
        default:
          return interfaceName + "@native" + handle;
      }
    }
    return nativeInvoke(handle, method.getName(), args == null ? NO_ARGS : args);
  }

  private static native Object nativeInvoke(long handle, String method, Object[] args);

  private static native void nativeRelease(long handle);
}
