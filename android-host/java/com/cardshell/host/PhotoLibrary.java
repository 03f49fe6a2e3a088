package com.cardshell.host;

import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Base64;
import java.util.Comparator;
import java.util.List;
import javax.imageio.ImageIO;

/**
 * The desktop's photo library: a folder of pictures, as a phone's gallery holds its screenshots.
 * Picking from it picks the newest picture, the one a user who just took a screenshot would choose.
 */
public final class PhotoLibrary {
  /** A picked picture as the host layer hands it over: its file's bytes in Base64 and its size. */
  public record Picture(String base64, int width, int height) {}

  /** Larger files are not pictures a phone hands to an app in one piece. */
  static final long MAX_BYTES = 32L * 1024 * 1024;

  private PhotoLibrary() {}

  /**
   * The newest file of {@code folder} (by modification time, then name) that is a readable
   * picture; null when the folder holds none or cannot be listed.
   */
  static Picture newest(Path folder) {
    for (Path file : newestFirst(folder)) {
      Picture picture = read(file);
      if (picture != null) return picture;
    }
    return null;
  }

  private static List<Path> newestFirst(Path folder) {
    List<Path> files = new ArrayList<>();
    try (DirectoryStream<Path> entries = Files.newDirectoryStream(folder)) {
      for (Path entry : entries) {
        if (Files.isRegularFile(entry)) files.add(entry);
      }
    } catch (IOException | SecurityException e) {
      return files;
    }
    Comparator<Path> byTime = Comparator.comparingLong(PhotoLibrary::modified);
    files.sort(byTime.thenComparing(Path::getFileName).reversed());
    return files;
  }

  private static long modified(Path file) {
    try {
      return Files.getLastModifiedTime(file).toMillis();
    } catch (IOException e) {
      return Long.MIN_VALUE;
    }
  }

  private static Picture read(Path file) {
    try {
      if (Files.size(file) > MAX_BYTES) return null;
      byte[] bytes = Files.readAllBytes(file);
      BufferedImage image = ImageIO.read(new ByteArrayInputStream(bytes));
      if (image == null) return null;
      return new Picture(Base64.getEncoder().encodeToString(bytes), image.getWidth(), image.getHeight());
    } catch (IOException | RuntimeException e) {
      // A damaged or vanished file is not a picture; the next older one may be.
      return null;
    }
  }
}
