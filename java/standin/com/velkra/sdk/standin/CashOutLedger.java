package com.velkra.sdk.standin;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.HashMap;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * The stand-in's ledger of cash-out requests, one JSON line each. A request whose gear carries a
 * "request" key already in the ledger is a repeat (the game asking again after its answer was lost)
 * and keeps its verdict, so one request is never paid twice. Only a regular file is read or
 * appended: a FIFO or directory in its place is refused, never waited on.
 */
final class CashOutLedger {
    // An unescaped "request" member: the gear's own, or the one this ledger writes at the top of a
    // line (the gear inside a line is a quoted text, whose escaped quotes do not match).
    private static final Pattern REQUEST = Pattern.compile("\"request\"\\s*:\\s*\"([^\"\\\\]*)\"");
    private static final Pattern ACCEPTED = Pattern.compile("\"accepted\"\\s*:\\s*(true|false)");

    private final Path file;
    private Map<String, Boolean> verdicts;  // by request key, read from the file once

    CashOutLedger(Path file) {
        this.file = file;
    }

    /** The request key a gear carries; empty when it has none. */
    static String requestKey(String gear) {
        final Matcher m = REQUEST.matcher(gear == null ? "" : gear);
        return m.find() ? m.group(1) : "";
    }

    /** The verdict an earlier request with this key got; null when there was none. */
    Boolean earlierVerdict(String key) throws IOException {
        if (verdicts == null) {
            final Map<String, Boolean> read = new HashMap<>();
            if (Files.exists(file, LinkOption.NOFOLLOW_LINKS)) {
                checkRegular();
                for (String line : Files.readAllLines(file, StandardCharsets.UTF_8)) {
                    final Matcher request = REQUEST.matcher(line), accepted = ACCEPTED.matcher(line);
                    if (request.find() && accepted.find()) read.put(request.group(1), Boolean.parseBoolean(accepted.group(1)));
                }
            }
            verdicts = read;
        }
        return key.isEmpty() ? null : verdicts.get(key);
    }

    /** Appends a request's line, which starts with its key when it has one. */
    void append(String key, boolean accepted, String restOfLine) throws IOException {
        earlierVerdict(key);
        if (Files.exists(file, LinkOption.NOFOLLOW_LINKS)) checkRegular();
        final String line = "{" + (key.isEmpty() ? "" : "\"request\":" + Json.quote(key) + ",") + restOfLine + "}\n";
        Files.write(file, line.getBytes(StandardCharsets.UTF_8), StandardOpenOption.CREATE, StandardOpenOption.APPEND,
                    LinkOption.NOFOLLOW_LINKS);
        if (!key.isEmpty()) verdicts.put(key, accepted);
    }

    private void checkRegular() throws IOException {
        // A link is not followed: it would write outside the data folder.
        if (!Files.isRegularFile(file, LinkOption.NOFOLLOW_LINKS)) throw new IOException(file + " is not a regular file");
    }
}
