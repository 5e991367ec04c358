package com.velkra.sdk.standin;

import com.velkra.sdk.VelkraBridge;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;
import java.time.LocalDateTime;
import java.time.format.DateTimeFormatter;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Random;

/**
 * The desktop stand-in for the publisher's SDK on the Java side: attribution, ad readiness and
 * showings, offerwall credits, the gear list, cash-out review and analytics. Its time is the game's:
 * the game's frame driver advances it (see {@link HostControl}), so a 15 s video takes 15 s of
 * virtual time. Listeners are called back on its own thread.
 */
public final class StandIn {
    private static final StandIn INSTANCE = new StandIn();
    // Steps of game time are sums of frame times; a moment due within this much counts as reached.
    private static final double TIME_SLACK = 1e-9;
    private static final DateTimeFormatter DATE = DateTimeFormatter.ofPattern("yyyy-MM-dd-HH:mm:ss");

    static final int NOTHING = 0, REWARDED = 1, INTERSTITIAL = 2, OFFERWALL = 3;

    private static final class Timed {
        final double due;
        final long order;
        final Runnable callback;

        Timed(double due, long order, Runnable callback) {
            this.due = due;
            this.order = order;
            this.callback = callback;
        }
    }

    private Settings settings = new Settings();
    private Random random = new Random();
    private AdSlot rewarded = slot(settings, REWARDED);
    private AdSlot interstitial = slot(settings, INTERSTITIAL);
    private String gearList = "[]";
    private Path analyticsFile;
    private CashOutLedger ledger;
    private CallbackThread callbacks = new CallbackThread();

    private double now;
    private long order;
    private final List<Timed> timeline = new ArrayList<>();
    private VelkraBridge.VelkraBridgeListener initListener;
    private int showing = NOTHING;
    private double secondsLeft;
    private int wall;
    private boolean hasOffers;
    private Object showListener;
    private final List<List<Integer>> pending = List.of(new ArrayList<>(), new ArrayList<>());
    private final List<String> calls = new ArrayList<>();
    private final List<String> events = new ArrayList<>();
    private String failNext;

    private StandIn() {}

    public static StandIn get() {
        return INSTANCE;
    }

    static void log(String text) {
        System.err.println("VelkraStandIn: " + text);
    }

    private static AdSlot slot(Settings s, int kind) {
        return kind == REWARDED ? new AdSlot(s.rewardedFill, s.rewardedLoad, s.rewardedShow)
                                : new AdSlot(s.interstitialFill, s.interstitialLoad, s.interstitialShow);
    }

    // ---- describing calls, as the game's call listing shows them

    public static String describe(String text) {
        return Json.quote(text);
    }

    public static String describe(long[] values) {
        if (values == null) return "null";
        final StringBuilder out = new StringBuilder("[");
        for (int i = 0; i < values.length; ++i) out.append(i > 0 ? ", " : "").append(values[i]);
        return out.append(']').toString();
    }

    /** A listener by the SDK interface it implements. */
    public static String describe(Object listener) {
        if (listener == null) return "null";
        for (Class<?> type : listener.getClass().getInterfaces())
            if (type.getEnclosingClass() == VelkraBridge.class) return "<" + type.getName() + ">";
        return "<" + listener.getClass().getName() + ">";
    }

    public static String numberText(double value) {
        if (value == Math.rint(value) && Math.abs(value) < 1e15) return Long.toString((long) value);
        return Double.toString(value);
    }

    // ---- the bridge's methods

    /** Records a call; throws when a failure was asked for this method (see {@link HostControl#throwNext}). */
    public synchronized void enter(String method, String... args) {
        calls.add("{\"method\":" + Json.quote(method) + ",\"args\":[" +
                  String.join(",", java.util.Arrays.stream(args).map(Json::quote).toArray(String[]::new)) + "]}");
        if (method.equals(failNext)) {
            failNext = null;
            throw new IllegalStateException("the stand-in was told to fail " + method);
        }
    }

    public synchronized void init(String config, VelkraBridge.VelkraBridgeListener listener) {
        final String trimmed = config == null ? "" : config.trim();
        if (!trimmed.startsWith("{") || !trimmed.endsWith("}")) {
            log("init: the configuration cannot be read; the SDK stays uninitialised");
            return;
        }
        initListener = listener;
        rewarded.startLoading();
        interstitial.startLoading();
        log("initialising");
        reportAttributionAfter(settings.initDelay);
    }

    private void reportAttributionAfter(double delay) {
        final VelkraBridge.VelkraBridgeListener listener = initListener;
        if (listener == null) return;
        final boolean organic = settings.organic;
        final String network = organic ? "Organic" : settings.network;
        final String adgroup = organic ? "" : settings.adgroup;
        callBack(delay, () -> listener.onResult("success", organic, network, adgroup));
    }

    public synchronized void event(String kind, String name, String value) {
        if (!"LEVEL".equals(kind) && !"CUSTOM".equals(kind)) log("unknown event kind " + kind);
        final String time = LocalDateTime.now().format(DATE);
        final String line = "{\"seq\":" + (events.size() + 1) + ",\"time\":" + Json.quote(time) + ",\"kind\":" +
                            Json.quote(kind) + ",\"name\":" + Json.quote(name) + ",\"value\":" + Json.quote(value) + "}";
        events.add(line);
        append(analyticsFile, line);
    }

    public synchronized void cashOut(String data, int coin, int days, int adViews, double amount,
                                     VelkraBridge.VelkraCashoutListener listener) {
        final String key = CashOutLedger.requestKey(data);
        boolean accepted = false;
        try {
            final Boolean earlier = ledger == null ? null : ledger.earlierVerdict(key);
            if (earlier != null) {
                accepted = earlier;
                log("a repeated cash-out request keeps its verdict: " + (accepted ? "accepted" : "refused"));
            } else {
                String reason;
                switch (settings.cashoutPolicy) {
                    case "refuse":
                        reason = "refused by policy";
                        break;
                    case "rules":
                        accepted = days >= settings.minDays && adViews >= settings.minAdViews;
                        reason = accepted ? "meets the rules"
                                          : "needs " + settings.minDays + " days and " + settings.minAdViews + " ad views";
                        break;
                    default:
                        accepted = true;
                        reason = "accepted by policy";
                }
                if (ledger != null) {
                    ledger.append(key, accepted,
                                  "\"time\":" + Json.quote(LocalDateTime.now().format(DATE)) + ",\"amount\":" +
                                      numberText(amount) + ",\"coin\":" + coin + ",\"days\":" + days +
                                      ",\"ad_views\":" + adViews + ",\"gear\":" + Json.quote(data) +
                                      ",\"accepted\":" + accepted + ",\"reason\":" + Json.quote(reason));
                }
                log("cash-out request " + (accepted ? "accepted" : "refused"));
            }
        } catch (IOException e) {
            // Answered only once the verdict is kept, so that a repeat cannot be paid again.
            log("cash-out requests stay unanswered: " + e.getMessage());
            return;
        }
        final boolean verdict = accepted;
        if (listener != null) callBack(settings.reviewSeconds, () -> listener.onResult(verdict));
    }

    public synchronized void getGoldCashOut(VelkraBridge.OnGetGoldCashOutListener listener) {
        final String list = gearList;
        if (listener != null) callBack(0, () -> listener.onResult(list));
    }

    public synchronized void showRewarded(VelkraBridge.OnRewardListener listener) {
        show(REWARDED, listener);
    }

    public synchronized void showInterstitial(VelkraBridge.OnInterstitialListener listener) {
        show(INTERSTITIAL, listener);
    }

    public synchronized boolean rewardedReady() {
        return rewarded.ready();
    }

    public synchronized boolean interstitialReady() {
        return interstitial.ready();
    }

    public synchronized void mediationDebugger() {
        log("mediation debugger: rewarded " + (rewarded.ready() ? "ready" : "loading") + ", interstitial " +
            (interstitial.ready() ? "ready" : "loading"));
    }

    public synchronized void showOfferwall(int type, VelkraBridge.OnOfferwallListener listener) {
        if (type != 0 && type != 1) {
            log("no offerwall of type " + type + "; ignored");
            return;
        }
        if (show(OFFERWALL, listener)) wall = type;
    }

    public synchronized void getOfferwall(int type, VelkraBridge.OnGetOfferwallListener listener) {
        if (type != 0 && type != 1) {
            log("no offerwall of type " + type + "; ignored");
            return;
        }
        for (int coins : pending.get(type))
            if (listener != null) callBack(0, () -> listener.onCredited(coins));
        pending.get(type).clear();
    }

    public long vibrate(long[] pattern) {
        log("vibrate " + describe(pattern));
        return 0;
    }

    private boolean show(int what, Object listener) {
        if (showing != NOTHING) {
            log("an advertisement is already showing; the request is ignored");
            return false;
        }
        if (what == OFFERWALL) {
            hasOffers = random.nextDouble() < settings.offerwallFill;
            secondsLeft = 0;
        } else {
            final AdSlot slot = what == REWARDED ? rewarded : interstitial;
            if (!slot.take()) {
                log("no " + (what == REWARDED ? "rewarded video" : "interstitial") + " is ready");
                return false;
            }
            secondsLeft = slot.showSeconds;
        }
        showing = what;
        showListener = listener;
        return true;
    }

    private void endShowing(boolean watchedToEnd) {
        final int what = showing;
        final Object listener = showListener;
        showing = NOTHING;
        showListener = null;
        secondsLeft = 0;
        if (what == REWARDED) {
            rewarded.startLoading();
            if (watchedToEnd && listener != null) callBack(0, ((VelkraBridge.OnRewardListener) listener)::onReward);
            log(watchedToEnd ? "rewarded video watched to the end" : "rewarded video closed early, no reward");
        } else if (what == INTERSTITIAL) {
            interstitial.startLoading();
            if (listener != null) callBack(0, ((VelkraBridge.OnInterstitialListener) listener)::onClosed);
        } else if (what == OFFERWALL && listener != null) {
            callBack(0, ((VelkraBridge.OnOfferwallListener) listener)::onClosed);
        }
    }

    /** Runs the callback on the stand-in's thread after the delay of game time (0: at once). */
    private void callBack(double delay, Runnable callback) {
        if (delay > 0) timeline.add(new Timed(now + delay, order++, callback));
        else callbacks.deliver(callback);
    }

    private static void append(Path file, String line) {
        if (file == null) return;
        // Only a regular file is appended to: opening a FIFO put in its place would block, and a link
        // would write outside the data folder.
        if (Files.exists(file, LinkOption.NOFOLLOW_LINKS) && !Files.isRegularFile(file, LinkOption.NOFOLLOW_LINKS)) {
            log("cannot append to " + file + ": not a regular file");
            return;
        }
        try {
            Files.write(file, (line + "\n").getBytes(StandardCharsets.UTF_8), StandardOpenOption.CREATE,
                        StandardOpenOption.APPEND, LinkOption.NOFOLLOW_LINKS);
        } catch (IOException e) {
            log("cannot append to " + file + ": " + e.getMessage());
        }
    }

    // ---- steering by the game's desktop driver and console (see HostControl)

    /** Starts the stand-in afresh with these settings: nothing due, shown, pending or recorded. */
    void configure(Settings newSettings, String gears, String dataDir) {
        final CallbackThread old;
        synchronized (this) {
            old = callbacks;
            callbacks = new CallbackThread();
            timeline.clear();
            initListener = null;
            showing = NOTHING;
            showListener = null;
            pending.forEach(List::clear);
            calls.clear();
            events.clear();
            failNext = null;
            settings = newSettings;
            random = settings.seed != 0 ? new Random(settings.seed) : new Random();
            rewarded = slot(settings, REWARDED);
            interstitial = slot(settings, INTERSTITIAL);
            gearList = gears;
            analyticsFile = Paths.get(dataDir, "velkra-analytics.jsonl");
            ledger = new CashOutLedger(Paths.get(dataDir, "velkra-cashout-ledger.jsonl"));
        }
        old.stop();  // outside the lock: a callback still running may call the bridge
    }

    synchronized void advance(double seconds) {
        now += seconds;
        rewarded.advance(seconds, random);
        interstitial.advance(seconds, random);
        if (showing == REWARDED || showing == INTERSTITIAL) {
            secondsLeft -= seconds;
            if (secondsLeft <= TIME_SLACK) endShowing(true);
        }
        timeline.sort(Comparator.comparingDouble((Timed t) -> t.due).thenComparingLong(t -> t.order));
        while (!timeline.isEmpty() && timeline.get(0).due <= now + TIME_SLACK) callbacks.deliver(timeline.remove(0).callback);
    }

    boolean settle(long timeoutMillis) {
        final CallbackThread current;
        synchronized (this) {
            current = callbacks;
        }
        return current.settle(timeoutMillis);
    }

    synchronized boolean finishShowing() {
        if (showing == NOTHING) return false;
        endShowing(true);
        return true;
    }

    synchronized boolean closeShowing() {
        if (showing == NOTHING) return false;
        endShowing(false);
        return true;
    }

    synchronized boolean completeOffer(int index) {
        if (showing != OFFERWALL || !hasOffers || index < 0 || index >= settings.offers.size()) return false;
        final Settings.Offer offer = settings.offers.get(index);
        pending.get(wall).add(offer.coins);
        log("offer \"" + offer.title + "\" completed, " + offer.coins + " coins pending on " +
            (wall == 1 ? "Tapjoy" : "IronSource"));
        return true;
    }

    synchronized void setOrganic(boolean organic) {
        settings.organic = organic;
        reportAttributionAfter(0);
    }

    synchronized void setFill(int kind, double fill) {
        fill = Math.max(0, Math.min(1, fill));
        if (kind == 0) rewarded.fill = fill;
        else if (kind == 1) interstitial.fill = fill;
        else settings.offerwallFill = fill;
    }

    synchronized void setCashoutPolicy(String policy) {
        settings.cashoutPolicy = policy;
    }

    synchronized void credit(int type, int coins) {
        if (type == 0 || type == 1) pending.get(type).add(coins);
    }

    synchronized void failNext(String method) {
        failNext = method;
    }

    synchronized String state() {
        return "{\"showing\":" + showing + ",\"seconds_left\":" + secondsLeft + ",\"wall\":" + wall +
               ",\"has_offers\":" + hasOffers + ",\"organic\":" + settings.organic + ",\"rewarded_ready\":" +
               rewarded.ready() + ",\"interstitial_ready\":" + interstitial.ready() + ",\"rewarded_fill\":" +
               rewarded.fill + ",\"interstitial_fill\":" + interstitial.fill + ",\"offerwall_fill\":" +
               settings.offerwallFill + ",\"pending\":[" + sum(pending.get(0)) + "," + sum(pending.get(1)) +
               "],\"cashout\":" + Json.quote(settings.cashoutPolicy) + "}";
    }

    private static int sum(List<Integer> coins) {
        int total = 0;
        for (int c : coins) total += c;
        return total;
    }

    synchronized String events() {
        return "[" + String.join(",", events) + "]";
    }

    synchronized String calls() {
        return "[" + String.join(",", calls) + "]";
    }

    void shutdown() {
        final CallbackThread current;
        synchronized (this) {
            current = callbacks;
        }
        current.stop();
    }
}
