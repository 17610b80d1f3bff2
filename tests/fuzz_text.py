"""Random and damaged texts shared by the fuzz tests: squares, moves in
coordinates, moves of ordinary games and mangled FEN records. Every
generator draws from the caller's random.Random, so a seed gives one run."""

# Positions whose records the fuzz tests damage: the start, a crowded
# middlegame, a rook ending, an en-passant square, a pawn about to promote
# and a back-rank mate to give. Each test adds a position of its own.
FUZZ_FENS = [
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
    "k7/4P3/8/8/8/8/8/7K w - -",
    "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1",
]

COMMON_MOVES = ["e2e4", "e7e5", "d2d4", "d7d5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1", "e8g8",
                "e7e8q", "e7e8n", "e5d6", "a2a4", "h7h5", "b7b5", "c2c4"]


def random_square(rng):
    return rng.choice("abcdefgh") + rng.choice("12345678")


def random_move(rng, promotion_letters):
    """Two squares, sometimes a letter from promotion_letters, sometimes cut short."""
    text = random_square(rng) + random_square(rng)
    if rng.random() < 0.2:
        text += rng.choice(promotion_letters)
    if rng.random() < 0.05:
        text = text[:rng.randrange(len(text))]
    return text


def common_move(rng, extra=()):
    return rng.choice(COMMON_MOVES + list(extra))


def mangled_fen(rng, fens, noise, odd_ranks=False):
    """One of fens cut short, with some characters replaced by ones from
    noise, built from rank texts of the wrong length (with odd_ranks), or whole."""
    fen = rng.choice(fens)
    r = rng.random()
    if r < 0.4:
        return fen[:rng.randrange(len(fen) + 1)]
    if r < 0.7:
        chars = list(fen)
        for _ in range(rng.randrange(1, 6)):
            chars[rng.randrange(len(chars))] = rng.choice(noise)
        return "".join(chars)
    if odd_ranks and r < 0.85:
        return "/".join(rng.choice(["8", "pppppppp", "K7", "7k", "99", "PPPPPPPPPP"])
                        for _ in range(rng.randrange(1, 14))) + " w"
    return fen
