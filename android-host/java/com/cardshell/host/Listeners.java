package com.cardshell.host;

/** The latest listener of one kind that the host layer was handed, waiting for its result. */
public final class Listeners<T> {
  private T latest;

  public synchronized void set(T listener) {
    latest = listener;
  }

  public synchronized T get() {
    return latest;
  }

  public synchronized void clear() {
    latest = null;
  }
}
