# make run   builds what is needed and starts the editor on the demo document
# make test  builds and runs all tests
BUILD := build
JOBS := $(shell nproc)

.PHONY: all deps run-deps configure build programs run test bench clean

all: build

deps:
	@scripts/install-deps test

run-deps:
	@scripts/install-deps run

# Configured every time, so that tools installed since the last run are found.
configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# The editor works on copies in $(BUILD)/run, so that its files (the saved
# document, the backup, the action file, the formula file written back)
# never land in the repository. The copies are made once, so that the next
# run goes on where the user stopped.
RUN_DIR := $(BUILD)/run

programs: run-deps configure
	cmake --build $(BUILD) -j $(JOBS) --target editor helpview zalom

run: programs
	mkdir -p $(RUN_DIR)
	cd data && for f in demo.tex latex.frm; do [ -e ../$(RUN_DIR)/$$f ] || cp $$f ../$(RUN_DIR)/; done
	cd $(RUN_DIR) && ../editor demo.tex latex.frm

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	bench/run $(BUILD)

clean:
	rm -rf $(BUILD)
