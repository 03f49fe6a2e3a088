package com.cardshell.engine;

import android.app.Activity;

/** The engine's player class: it publishes the activity the app currently runs in. */
public final class EnginePlayer {
  public static Activity currentActivity = new Activity("activity");

  private EnginePlayer() {}
}
