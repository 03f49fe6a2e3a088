package com.cardshell.host;

import android.content.DialogInterface;
import java.util.ArrayList;
import java.util.List;

/** A native alert dialog on the desktop: it stays open until the control class presses a button. */
public final class DesktopDialog implements DialogInterface {
  private static final List<DesktopDialog> open = new ArrayList<>();

  private final String title;
  private final OnClickListener positive;
  private final OnClickListener negative;

  private DesktopDialog(String title, OnClickListener positive, OnClickListener negative) {
    this.title = title;
    this.positive = positive;
    this.negative = negative;
  }

  public static void show(String title, OnClickListener positive, OnClickListener negative) {
    synchronized (open) {
      open.add(new DesktopDialog(title, positive, negative));
    }
  }

  /** Presses a button of the newest open dialog; false when no dialog is open. */
  static boolean press(int which) {
    DesktopDialog dialog;
    synchronized (open) {
      if (open.isEmpty()) return false;
      dialog = open.remove(open.size() - 1);
    }
    OnClickListener listener = which == BUTTON_NEGATIVE ? dialog.negative : dialog.positive;
    if (listener != null) HostState.deliver(() -> listener.onClick(dialog, which));
    return true;
  }

  static int openCount() {
    synchronized (open) {
      return open.size();
    }
  }

  static void closeAll() {
    synchronized (open) {
      open.clear();
    }
  }

  @Override
  public void dismiss() {
    synchronized (open) {
      open.remove(this);
    }
  }

  @Override
  public String toString() {
    return "dialog \"" + title + "\"";
  }
}
