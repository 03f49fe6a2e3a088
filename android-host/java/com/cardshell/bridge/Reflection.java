package com.cardshell.bridge;

import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;

/** Method and field lookup for the native bridge, which knows its arguments' types only at run time. */
public final class Reflection {
  private Reflection() {}

  /**
   * The public method {@code name} of {@code cls} that takes arguments of {@code argTypes} (a null
   * entry stands for a null argument). Primitive types must match exactly; reference types must be
   * assignable.
   */
  public static Method findMethod(Class<?> cls, String name, Class<?>[] argTypes, boolean wantStatic)
      throws NoSuchMethodException {
    for (Method method : cls.getMethods()) {
      if (method.getName().equals(name)
          && Modifier.isStatic(method.getModifiers()) == wantStatic
          && accepts(method.getParameterTypes(), argTypes)) {
        return method;
      }
    }
    throw new NoSuchMethodException(
        (wantStatic ? "no static method " : "no method ") + cls.getName() + "." + name + describe(argTypes));
  }

  public static Field findField(Class<?> cls, String name, boolean wantStatic) throws NoSuchFieldException {
    Field field = cls.getField(name);
    if (Modifier.isStatic(field.getModifiers()) != wantStatic) {
      throw new NoSuchFieldException((wantStatic ? "no static field " : "no field ") + cls.getName() + "." + name);
    }
    return field;
  }

  public static String returnTypeName(Method method) {
    return method.getReturnType().getName();
  }

  public static String fieldTypeName(Field field) {
    return field.getType().getName();
  }

  private static boolean accepts(Class<?>[] params, Class<?>[] args) {
    if (params.length != args.length) return false;
    for (int i = 0; i < params.length; ++i) {
      if (args[i] == null) {
        if (params[i].isPrimitive()) return false;
      } else if (params[i].isPrimitive() || args[i].isPrimitive()) {
        if (params[i] != args[i]) return false;
      } else if (!params[i].isAssignableFrom(args[i])) {
        return false;
      }
    }
    return true;
  }

  private static String describe(Class<?>[] args) {
    StringBuilder text = new StringBuilder("(");
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) text.append(", ");
      text.append(args[i] == null ? "null" : args[i].getName());
    }
    return text.append(")").toString();
  }
}
